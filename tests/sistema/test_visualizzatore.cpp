// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's folder: the copies kept for slow viewers but bounded in room,
// and the start-up's clean-up, which removes only folders that are the
// program's own (their whole name, the mark in them, their lock free) and in
// them only the program's own files.
#include <QtGlobal>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <memory>

#include "sistema/blocco_file.h"
#include "sistema/visualizzatore.h"
#include "tests/comune/supporto.h"

namespace {

// Two hours old, a folder as well as a file.
bool invecchia(const QString& percorso) {
#ifdef Q_OS_WIN
  // A folder is opened for its times only with backup semantics, which the C++ library does not ask for.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()),
                         FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  FILETIME adesso;
  GetSystemTimeAsFileTime(&adesso);
  ULARGE_INTEGER t{{adesso.dwLowDateTime, adesso.dwHighDateTime}};
  t.QuadPart -= 2ULL * 3600 * 10000000;  // hundreds of nanoseconds
  const FILETIME prima{t.LowPart, t.HighPart};
  const bool ok = SetFileTime(h, nullptr, &prima, &prima) != 0;
  CloseHandle(h);
  return ok;
#else
  std::error_code e;
  const std::filesystem::path p(percorso.toStdU16String());
  std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2), e);
  return !e;
#endif
}

// A folder of ours, as an ended instance leaves it: the mark, copies, no lock.
QString cartella_finita(const QString& temporanea) {
  QString percorso;
  {
    sistema::Visualizzatore v(temporanea);
    if (!v.prepara()) return {};
    percorso = v.cartella();
  }
  scrivi(QDir(percorso).filePath("intelaiata-1.jpg"), "jpeg");
  return percorso;
}

}  // namespace

class TestVisualizzatore : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;

 private slots:
  void copie_limitateNelloSpazio_unaRafficaTutta();
  void cartelleOrfane_soloLeNostre();
};

// A key held down: the copies never take much more than the bound, the newest
// always stays, and a burst of fifty clicks keeps every one of its copies.
void TestVisualizzatore::copie_limitateNelloSpazio_unaRafficaTutta() {
  QTemporaryDir temporanea;
  sistema::Visualizzatore v(temporanea.path());
  sistema::Consegna consegna;
  ricevitore_.collega(consegna);
  const QByteArray copia(56 * 1024, 'j');  // a diagram's size
  for (int i = 0; i < 50; ++i) QVERIFY(v.mostra(copia, consegna, [](const QString&) {}).ok());
  QCOMPARE(v.copie().size(), 50);
  qint64 massimo = 0;
  for (int i = 0; i < 600; ++i) {
    QVERIFY(v.mostra(copia, consegna, [](const QString&) {}).ok());
    qint64 spazio = 0;
    for (const QFileInfo& f : QDir(v.cartella()).entryInfoList({"*.jpg"}, QDir::Files)) spazio += f.size();
    massimo = qMax(massimo, spazio);
  }
  QVERIFY2(massimo <= sistema::Visualizzatore::kSpazioCopie, qPrintable(QString::number(massimo)));
  QVERIFY(QFile::exists(v.copie().last()));
  QCOMPARE(v.copie().size(), int(sistema::Visualizzatore::kSpazioCopie / copia.size()));
  // Every hand-off reaches the desktop. A bound for a hang only: under wine
  // each request's thread starts through the one wine server that the tests
  // running beside this one share, on two processors more than 20 s in all.
  QVERIFY(ricevitore_.attendi(650, 180000));
}

void TestVisualizzatore::cartelleOrfane_soloLeNostre() {
  QTemporaryDir t;
  const QDir temporanea(t.path());
  // Not ours: an unpacked archive, a version's folder, the right form without the mark.
  for (const char* n : {"boussinesq-master", "boussinesq-v1.0.0", "boussinesq-abc123"}) {
    QVERIFY(temporanea.mkdir(n));
    QVERIFY(scrivi(temporanea.filePath(QString(n) + "/main.cpp"), "int main() {}"));
    QVERIFY(scrivi(temporanea.filePath(QString(n) + "/intelaiata-1.jpg"), "jpeg"));
    QVERIFY(invecchia(temporanea.filePath(n)));
  }
  // The right form, and a mark of the mark's size that another program wrote: not ours either.
  const QByteArray marca("Cartella delle copie per il visualizzatore di immagini di Boussinesq.\n");
  QVERIFY(temporanea.mkdir("boussinesq-xyz789"));
  QVERIFY(scrivi(temporanea.filePath("boussinesq-xyz789/boussinesq.cartella"), QByteArray(marca.size(), 'm')));
  QVERIFY(scrivi(temporanea.filePath("boussinesq-xyz789/intelaiata-1.jpg"), "jpeg"));
  QVERIFY(invecchia(temporanea.filePath("boussinesq-xyz789")));
  // A link of our form to a folder of ours elsewhere: not followed. (Windows'
  // QFile::link makes a shortcut, a plain file that no folder list follows.)
  QTemporaryDir altrove;
  const QString lontana = cartella_finita(altrove.path());
  QVERIFY(!lontana.isEmpty());
#ifndef Q_OS_WIN
  QVERIFY(QFile::link(lontana, temporanea.filePath("boussinesq-lnk123")));
#endif
  QVERIFY(invecchia(lontana));
  // Ours, ended: removed. Ours, with a file the user put there: our files go, it stays.
  const QString finita = cartella_finita(t.path());
  const QString con_altro = cartella_finita(t.path());
  QVERIFY(scrivi(QDir(con_altro).filePath("appunti.txt"), "miei"));
  // Ours, of a living instance: its lock held, never touched, however old.
  sistema::Visualizzatore viva(t.path());
  QVERIFY(viva.prepara());
  QVERIFY(scrivi(QDir(viva.cartella()).filePath("intelaiata-1.jpg"), "jpeg"));
  for (const QString& c : {finita, con_altro, viva.cartella()}) QVERIFY(invecchia(c));

  sistema::Visualizzatore::rimuovi_cartelle_orfane(temporanea, std::chrono::seconds(60));
  for (const char* n : {"boussinesq-master", "boussinesq-v1.0.0", "boussinesq-abc123"}) {
    QVERIFY2(QFile::exists(temporanea.filePath(QString(n) + "/main.cpp")), n);
    QVERIFY2(QFile::exists(temporanea.filePath(QString(n) + "/intelaiata-1.jpg")), n);
  }
  QVERIFY(QFile::exists(temporanea.filePath("boussinesq-xyz789/intelaiata-1.jpg")));
#ifndef Q_OS_WIN
  QVERIFY(QFileInfo(temporanea.filePath("boussinesq-lnk123")).isSymLink());
#endif
  QVERIFY(QFile::exists(QDir(lontana).filePath("intelaiata-1.jpg")));
  QVERIFY(!QFileInfo::exists(finita));
  QCOMPARE(QDir(con_altro).entryList(QDir::Files | QDir::Hidden), QStringList({"appunti.txt"}));
  QVERIFY(QFile::exists(QDir(viva.cartella()).filePath("intelaiata-1.jpg")));
}

QTEST_MAIN(TestVisualizzatore)
#include "test_visualizzatore.moc"
