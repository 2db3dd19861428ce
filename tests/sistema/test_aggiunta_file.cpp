// SPDX-License-Identifier: GPL-3.0-or-later
// The record of an addition, as a power cut, a kill or another hand may leave
// it: cut short or changed anywhere, it is never read as a record; whole, it
// is read back as written.
#include <QtTest>

#include "sistema/aggiunta_file.h"
#include "sistema/somma_di_controllo.h"

namespace {

const sistema::RegistroAggiunta kIntero{
    "rel.html", {2049, 1234567}, 98765, 0xCAFEBABE, sistema::RegistroAggiunta::Prevista{128765, 4000000000U}};

}  // namespace

class TestAggiuntaFile : public QObject {
  Q_OBJECT

 private slots:
  void registro_intero_rilettoUguale_data();
  void registro_intero_rilettoUguale();
  void registroDiQuestaForma_sulDisco_letto();
  void registro_troncatoOvunque_maiLetto();
  void registro_unByteCambiato_maiLetto();
  void registro_nonComeLoScriveIlProgramma_nonLetto_data();
  void registro_nonComeLoScriveIlProgramma_nonLetto();
  void incompleto_soloCioCheCominciaComeUnRegistro_data();
  void incompleto_soloCioCheCominciaComeUnRegistro();
};

void TestAggiuntaFile::registro_intero_rilettoUguale_data() {
  QTest::addColumn<bool>("prevista");
  QTest::addColumn<QString>("file");
  QTest::newRow("con l'aggiunta prevista") << true << "rel.html";
  QTest::newRow("solo la lunghezza prima") << false << "rel.html";
  QTest::newRow("nome con spazi e accenti") << true << "perizia via Po n° 3, città.html";
}

void TestAggiuntaFile::registro_intero_rilettoUguale() {
  QFETCH(bool, prevista);
  QFETCH(QString, file);
  sistema::RegistroAggiunta r = kIntero;
  r.file = file;
  if (!prevista) r.prevista.reset();
  const auto letto = sistema::RegistroAggiunta::leggi(r.testo());
  QVERIFY(letto);
  QCOMPARE(letto->file, file);
  QVERIFY(letto->identita == r.identita);
  QCOMPARE(letto->prima, r.prima);
  QCOMPARE(letto->crc_coda, r.crc_coda);
  QCOMPARE(bool(letto->prevista), prevista);
  if (prevista) {
    QCOMPARE(letto->prevista->dopo, r.prevista->dopo);
    QCOMPARE(letto->prevista->crc, r.prevista->crc);
  }
  QVERIFY(!sistema::RegistroAggiunta::incompleto(r.testo()));
}

// A record as this version writes it, kept as a file: a later version must still read it.
void TestAggiuntaFile::registroDiQuestaForma_sulDisco_letto() {
  QFile f(FIXTURE_DIR "/registro_aggiunta.txt");
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray testo = f.readAll();
  const auto r = sistema::RegistroAggiunta::leggi(testo);
  QVERIFY(r);
  QCOMPARE(r->file, QString("rel.html"));
  QVERIFY(r->identita == (sistema::IdentitaFile{2049, 1234567}));
  QCOMPARE(r->prima, qint64(32033));
  QCOMPARE(r->crc_coda, 3735928559U);
  QVERIFY(r->prevista && r->prevista->dopo == 62257 && r->prevista->crc == 123456789U);
  QCOMPARE(r->testo(), testo);
}

void TestAggiuntaFile::registro_troncatoOvunque_maiLetto() {
  const QByteArray testo = kIntero.testo();
  for (qsizetype n = 0; n < testo.size(); ++n) {
    QVERIFY2(!sistema::RegistroAggiunta::leggi(testo.left(n)), qPrintable(QString("troncato a %1 byte").arg(n)));
    // What a kill or a power cut leaves while it is written: removed, as it guards nothing.
    QVERIFY2(sistema::RegistroAggiunta::incompleto(testo.left(n)), qPrintable(QString("troncato a %1 byte").arg(n)));
  }
  // Zeros where a power cut left the size but not the bytes: not ours to remove either.
  QVERIFY(!sistema::RegistroAggiunta::leggi(QByteArray(testo.size(), '\0')));
  QVERIFY(!sistema::RegistroAggiunta::incompleto(QByteArray(testo.size(), '\0')));
}

void TestAggiuntaFile::registro_unByteCambiato_maiLetto() {
  const QByteArray testo = kIntero.testo();
  for (qsizetype i = 0; i < testo.size(); ++i) {
    QByteArray cambiato = testo;
    cambiato[i] = cambiato[i] == '7' ? '8' : '7';
    QVERIFY2(!sistema::RegistroAggiunta::leggi(cambiato), qPrintable(QString("byte %1").arg(i)));
  }
}

void TestAggiuntaFile::registro_nonComeLoScriveIlProgramma_nonLetto_data() {
  QTest::addColumn<QByteArray>("da");
  QTest::addColumn<QByteArray>("a");
  QTest::newRow("uno zero davanti") << QByteArray("prima 98765\n") << QByteArray("prima 098765\n");
  QTest::newRow("un segno") << QByteArray("prima 98765\n") << QByteArray("prima +98765\n");
  QTest::newRow("il nome codificato altrimenti") << QByteArray("file rel.html\n") << QByteArray("file %72el.html\n");
  QTest::newRow("una riga in più") << QByteArray("prima 98765\n") << QByteArray("prima 98765\nprima 1\n");
}

// Changed and given a CRC that fits, as another hand could: still not ours, since the program never writes it so.
void TestAggiuntaFile::registro_nonComeLoScriveIlProgramma_nonLetto() {
  QFETCH(QByteArray, da);
  QFETCH(QByteArray, a);
  QByteArray corpo = kIntero.testo();
  corpo.truncate(corpo.lastIndexOf("fine "));
  QVERIFY(corpo.contains(da));
  corpo.replace(da, a);
  const QByteArray testo = corpo + "fine " + QByteArray::number(sistema::crc32(corpo)) + "\n";
  QVERIFY(!sistema::RegistroAggiunta::leggi(testo));
}

void TestAggiuntaFile::incompleto_soloCioCheCominciaComeUnRegistro_data() {
  QTest::addColumn<QByteArray>("testo");
  QTest::addColumn<bool>("incompleto");
  QTest::newRow("vuoto") << QByteArray() << true;
  QTest::newRow("l'intestazione a metà") << QByteArray("boussinesq agg") << true;
  QTest::newRow("appunti dell'utente") << QByteArray("appunti\n") << false;
  QTest::newRow("la forma di prima, senza il file") << QByteArray("boussinesq aggiunta 1\nprima 47126\n") << false;
  QTest::newRow("un'altra versione") << QByteArray("boussinesq aggiunta 3\n") << false;
}

void TestAggiuntaFile::incompleto_soloCioCheCominciaComeUnRegistro() {
  QFETCH(QByteArray, testo);
  QFETCH(bool, incompleto);
  QCOMPARE(sistema::RegistroAggiunta::incompleto(testo), incompleto);
  QVERIFY(!sistema::RegistroAggiunta::leggi(testo));
}

QTEST_GUILESS_MAIN(TestAggiuntaFile)
#include "test_aggiunta_file.moc"
