// SPDX-License-Identifier: GPL-3.0-or-later
// Value-or-reason: a value is read only after checking; reading the value of
// a failure stops the program there, saying so, instead of reading nothing.
#include <QProcess>
#include <QtTest>

#include "sistema/risultato.h"

// Checks both sides of Risultato: value and reason read in this process, then the forbidden read
// of a failure's value. Since that read ends the process, the test starts its own executable again
// with an environment variable set, and main takes that as the order to do the read instead of
// running the tests.
class TestRisultato : public QObject {
  Q_OBJECT

 private slots:
  void valoreEMotivo();
  void valoreDiUnFallimento_siFermaDicendolo();
};

void TestRisultato::valoreEMotivo() {
  const sistema::Risultato<int> buono = 3;
  QVERIFY(buono.ok());
  QCOMPARE(*buono, 3);
  QCOMPARE(buono.motivo(), QString());
  const sistema::Risultato<int> cattivo = sistema::fallito("spazio esaurito sul disco");
  QVERIFY(!cattivo);
  QCOMPARE(cattivo.motivo(), QString("spazio esaurito sul disco"));
}

void TestRisultato::valoreDiUnFallimento_siFermaDicendolo() {
  QProcess p;
  // The child gets the whole system environment plus the variable, so it still finds what it needs
  // to load, such as library paths.
  p.setProcessEnvironment([] {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("BOUSSINESQ_LEGGI_FALLIMENTO", "1");
    return e;
  }());
  p.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(p.waitForFinished(30000));
  // A deliberate stop may be reported as a crash or as a nonzero exit code, so either is accepted;
  // the message on standard error tells it from other failures.
  QVERIFY(p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("Errore interno: letto il valore di un passo non riuscito (file in uso)"),
           qPrintable(errore));
}

int main(int argc, char** argv) {
  // Tested before anything else: a child that went on to the tests would start another child in
  // its turn.
  if (qEnvironmentVariableIsSet("BOUSSINESQ_LEGGI_FALLIMENTO")) {
    const sistema::Risultato<int> r = sistema::fallito("file in uso");
    return r.valore();  // stops here
  }
  QCoreApplication app(argc, argv);
  TestRisultato t;
  return QTest::qExec(&t, argc, argv);
}
#include "test_risultato.moc"
