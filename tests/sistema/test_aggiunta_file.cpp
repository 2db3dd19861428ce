// The record of an addition, as a power cut or a kill may leave it: cut short
// anywhere, it is refused or read with the length it was written with, never
// with another one that would cut the file elsewhere.
#include <QtTest>

#include "sistema/aggiunta_file.h"

class TestAggiuntaFile : public QObject {
  Q_OBJECT

 private slots:
  void registro_intero_rilettoUguale();
  void registro_troncatoOvunque_maiUnAltraLunghezza();
};

void TestAggiuntaFile::registro_intero_rilettoUguale() {
  const sistema::RegistroAggiunta solo_prima{1234567, {}};
  const auto a = sistema::RegistroAggiunta::leggi(solo_prima.testo());
  QVERIFY(a && a->prima == 1234567 && !a->prevista);
  const sistema::RegistroAggiunta intero{98765, sistema::RegistroAggiunta::Prevista{128765, 0xDEADBEEF}};
  const auto b = sistema::RegistroAggiunta::leggi(intero.testo());
  QVERIFY(b && b->prima == 98765 && b->prevista);
  QCOMPARE(b->prevista->dopo, qint64(128765));
  QCOMPARE(b->prevista->crc, 0xDEADBEEFU);
}

void TestAggiuntaFile::registro_troncatoOvunque_maiUnAltraLunghezza() {
  const sistema::RegistroAggiunta intero{98765, sistema::RegistroAggiunta::Prevista{128765, 4000000000U}};
  const QByteArray testo = intero.testo();
  for (qsizetype n = 0; n < testo.size(); ++n) {
    const auto letto = sistema::RegistroAggiunta::leggi(testo.left(n));
    if (!letto) continue;
    // Read at all, it says the length before the addition as written, and names no other addition.
    QVERIFY2(letto->prima == intero.prima, qPrintable(QString("troncato a %1 byte").arg(n)));
    QVERIFY2(!letto->prevista, qPrintable(QString("troncato a %1 byte").arg(n)));
  }
  // Zeros where a power cut left the size but not the bytes.
  QVERIFY(!sistema::RegistroAggiunta::leggi(QByteArray(testo.size(), '\0')));
}

QTEST_GUILESS_MAIN(TestAggiuntaFile)
#include "test_aggiunta_file.moc"
