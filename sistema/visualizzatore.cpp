// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/visualizzatore.h"

#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "sistema/file_di_sistema.h"

namespace sistema {

namespace {

const QString kPrefissoCartella = QStringLiteral("boussinesq-");
const QString kBloccoCartella = QStringLiteral("in-uso.lock");
// Written first in each folder of ours: no other program makes it.
const QString kMarca = QStringLiteral("boussinesq.cartella");
const QByteArray kTestoMarca("Cartella delle copie per il visualizzatore di immagini di Boussinesq.\n");

// QTemporaryDir's form: the prefix and six letters or digits.
bool nome_nostro(const QString& nome) {
  if (nome.size() != kPrefissoCartella.size() + 6 || !nome.startsWith(kPrefissoCartella)) return false;
  for (const QChar c : QStringView(nome).mid(kPrefissoCartella.size()))
    if (!c.isLetterOrNumber() || c.unicode() > 127) return false;
  return true;
}

// A copy's name: "intelaiata-" and its number.
bool copia_nostra(const QString& nome) {
  static const QString prima = QStringLiteral("intelaiata-");
  if (!nome.startsWith(prima) || !nome.endsWith(QLatin1String(".jpg"))) return false;
  const QStringView numero = QStringView(nome).mid(prima.size(), nome.size() - prima.size() - 4);
  if (numero.isEmpty()) return false;
  for (const QChar c : numero)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

Visualizzatore::Visualizzatore(QString temporanea) : temporanea_(std::move(temporanea)) {}
Visualizzatore::~Visualizzatore() = default;

namespace {

bool piu_vecchio_di(const QFileInfo& f, std::chrono::seconds eta) {
  return f.lastModified().secsTo(QDateTime::currentDateTime()) >= eta.count();
}

}  // namespace

void Visualizzatore::rimuovi_cartelle_orfane(const QDir& temporanea, std::chrono::seconds eta) {
  for (const QString& nome :
       temporanea.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::Hidden |
                            QDir::NoDotAndDotDot)) {  // no name filter: as in rimuovi_temporanei_orfani
    if (!nome_nostro(nome)) continue;
    const QDir d(temporanea.absoluteFilePath(nome));
    const QFileInfo marca(d.absoluteFilePath(kMarca));
    if (!marca.isFile() || marca.isSymLink() || marca.size() != kTestoMarca.size()) continue;
    QFile m(marca.absoluteFilePath());
    if (!m.open(QIODevice::ReadOnly) || m.readAll() != kTestoMarca) continue;
    m.close();
    // The folder's time is that of its last copy, or of its lock given back
    // when its instance ended: a viewer may still be opening a younger one.
    // Read before the lock below is tried, which touches the folder.
    if (!piu_vecchio_di(QFileInfo(d.absolutePath()), eta)) continue;
    // Each instance holds the lock inside its folder while it lives; the system gives a dead one's back.
    {
      Blocco blocco(d.absoluteFilePath(kBloccoCartella));
      const Risultato<bool> libero = blocco.prova();
      if (!libero || !*libero) continue;
    }  // given back and removed here
    // The program's own files only, never through a link: anything else keeps the folder.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (!f.isSymLink() && (copia_nostra(f.fileName()) || f.fileName() == kMarca))
        (void)rimuovi_file(f.absoluteFilePath());
    temporanea.rmdir(nome);
  }
}

QString Visualizzatore::cartella() const {
  return cartella_ ? cartella_->path() : QString();
}

Riuscita Visualizzatore::prepara() {
  if (cartella_) return {};
  cartella_ =
      std::make_unique<QTemporaryDir>(temporanea_ + QLatin1Char('/') + kPrefissoCartella + QStringLiteral("XXXXXX"));
  cartella_->setAutoRemove(false);  // a viewer may open its copy after the program has ended
  if (!cartella_->isValid()) {
    const QString motivo = cartella_->errorString();
    cartella_.reset();
    return fallito(QStringLiteral("non è stato possibile creare la cartella temporanea (%1)").arg(motivo));
  }
  // The mark first: without it a later start-up leaves the folder alone.
  QFile marca(QDir(cartella_->path()).absoluteFilePath(kMarca));
  if (!marca.open(QIODevice::WriteOnly) || marca.write(kTestoMarca) != kTestoMarca.size() || !marca.flush()) {
    const QString motivo = marca.errorString();
    marca.close();
    marca.remove();
    QDir().rmdir(cartella_->path());
    cartella_.reset();
    return fallito(QStringLiteral("non è stato possibile creare la cartella temporanea (%1)").arg(motivo));
  }
  marca.close();
  blocco_ = std::make_unique<Blocco>(QDir(cartella_->path()).absoluteFilePath(kBloccoCartella));
  (void)blocco_->prova();
  return {};
}

Riuscita Visualizzatore::mostra(const QByteArray& jpeg, Consegna& consegna,
                                std::function<void(const QString&)> non_mostrato) {
  if (Riuscita pronta = prepara(); !pronta) return pronta;
  // Copies go as new ones come, once a viewer has long had the time to open
  // them, or when they take too much room; the newest always stays.
  qint64 spazio = jpeg.size();
  for (const qint64 d : dimensioni_) spazio += d;
  while (!copie_.isEmpty() && (piu_vecchio_di(QFileInfo(copie_.first()), kVitaCopia) || spazio > kSpazioCopie)) {
    // One that cannot go yet (a viewer on Windows holding it) is tried again next time.
    if (!rimuovi_file(copie_.first())) break;
    spazio -= dimensioni_.takeFirst();
    copie_.removeFirst();
  }
  // A new name per run, so a viewer still showing the previous picture keeps
  // it; read only once closed, so no atomic replace and its flush to disk.
  const QString file = QDir(cartella_->path()).absoluteFilePath(QStringLiteral("intelaiata-%1.jpg").arg(++numero_));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.flush()) {
    const QString motivo = f.errorString();
    f.close();
    f.remove();
    return fallito(QStringLiteral("non si è potuta preparare la copia per il visualizzatore (%1)").arg(motivo));
  }
  f.close();
  copie_ << file;
  dimensioni_ << jpeg.size();
  const std::chrono::milliseconds attesa = consegna.attesa();
  consegna.apri(QUrl::fromLocalFile(file), [attesa, non_mostrato = std::move(non_mostrato)](Risposta r) {
    if (r == Risposta::Rifiutato)
      non_mostrato(QStringLiteral("nessun visualizzatore di immagini lo ha aperto"));
    else if (r == Risposta::SenzaRisposta)
      non_mostrato(QStringLiteral("il visualizzatore di immagini non ha risposto %1 (potrebbe ancora aprirlo)")
                       .arg(testo_attesa(attesa)));
  });
  return {};
}

}  // namespace sistema
