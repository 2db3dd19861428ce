// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the two input windows share: a working folder, a parent
// window, a Stato, a receiver in the desktop's place, and the helpers that
// type, click and read messages as the user would.

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "forms/finestre_dati.h"
#include "forms/messaggi.h"
#include "forms/stato.h"
#include "tests/comune/supporto.h"

namespace prova_finestre {

inline const QByteArray& intestazione() {
  static const QByteArray h = in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html"));
  return h;
}
inline const QByteArray& risultati() {
  static const QByteArray r = leggi_file(FIXTURE_DIR "/risultati_esempio.html");
  return r;
}

inline void scrivi(QLineEdit* e, const QString& testo) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  if (std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x20; }))
    e->insert(testo);  // control characters cannot be typed into a line edit
  else
    QTest::keyClicks(e, testo);
  QCOMPARE(e->text(), testo);
}

inline QLineEdit* campo(QWidget* w, const char* nome) {
  return w->findChild<QLineEdit*>(nome);
}

// The text of the message shown over `w`, closing it; empty if none.
inline QString messaggio(QWidget* w) {
  QMessageBox* m = w->findChild<QMessageBox*>();
  if (!m) return {};
  const QString t = forms::testo_del_messaggio(m);
  delete m;
  return t;
}

// A message that comes once the desktop has answered, after the run.
inline QString messaggio_tardivo(QWidget* w) {
  QDeadlineTimer scadenza(5000);
  while (!w->findChild<QMessageBox*>() && !scadenza.hasExpired()) QTest::qWait(10);
  return messaggio(w);
}

inline QStringList contenuto(const QDir& d) {
  return d.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

}  // namespace prova_finestre

namespace prova_finestre {

// Holds the writer's thread until released: the disk is busy.
// Holds the writer until released, or for kTenuto at most: a step that waited
// for it then fails its time bound instead of hanging the test.
struct DiscoOccupato {
  static constexpr int kTenuto = 20000;  // ms
  QSemaphore via;
  explicit DiscoOccupato(forms::Stato& stato) {
    stato.scrivano.accoda([this]() -> sistema::Esito {
      via.tryAcquire(1, kTenuto);
      return {};
    });
  }
};

class FinestreDiProva : public QObject {
  Q_OBJECT

 protected:
  Ricevitore ricevitore_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<QWidget> root_;
  std::unique_ptr<forms::Stato> stato_;

  QDir dir() const { return QDir(cartella_->path()); }
  QString file(const QString& nome) const { return cartella_->filePath(nome); }

  // Clicks the confirm button and waits for what it queued to be written and told.
  void conferma(QWidget* w) {
    QTest::mouseClick(w->findChild<QPushButton*>("conferma"), Qt::LeftButton);
    stato_->scrivano.attendi();
  }

  QWidget* generali(const QString& nome) {
    QWidget* w = forms::Dati_Generali(root_.get(), *stato_);
    scrivi(campo(w, "enter0"), nome);
    return w;
  }
  QWidget* fondazione(const QString& base, const QString& amm, const QString& tens) {
    QWidget* w = forms::dati_fondazione(root_.get(), *stato_);
    scrivi(campo(w, "entra0"), base);
    scrivi(campo(w, "entra1"), amm);
    scrivi(campo(w, "entra2"), tens);
    return w;
  }

 protected slots:
  void init() {
    cartella_ = std::make_unique<QTemporaryDir>();
    root_ = std::make_unique<QWidget>();
    stato_ = std::make_unique<forms::Stato>(dir());
    ricevitore_.collega(stato_->consegna);
  }
  void cleanup() {
    root_.reset();
    stato_.reset();
    cartella_.reset();
  }
};

}  // namespace prova_finestre
