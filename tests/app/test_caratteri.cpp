// SPDX-License-Identifier: GPL-3.0-or-later
// The font list prepared on a thread of its own while the application starts
// is the list Qt would have read by itself, and text is laid out in the same
// faces. Run as "insieme" (the application starts at once, the two meet in
// fontconfig) and "prima" (the thread is done before the application
// starts); each compares itself with a run of this program that prepares
// nothing ("senza").
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <optional>

#include "app/caratteri.h"

namespace {

// What the start screen's texts and the list come to, one item per line.
QByteArray come_vede_i_caratteri() {
  QStringList righe;
  for (const auto& [punti, corsivo] : {std::pair{25, true}, std::pair{10, false}}) {
    QFont f(QStringLiteral("Arial"), punti);
    f.setItalic(corsivo);
    const QFontInfo info(f);
    righe
        << QStringLiteral("%1 %2 %3 %4").arg(info.family(), info.styleName()).arg(info.pixelSize()).arg(info.italic());
  }
  righe << QFontDatabase::families();
  return righe.join('\n').toUtf8();
}

}  // namespace

class TestCaratteri : public QObject {
  Q_OBJECT

 private slots:
  void preparati_comeSenzaPrepararli();
};

void TestCaratteri::preparati_comeSenzaPrepararli() {
  QProcess senza;
  senza.start(QCoreApplication::applicationFilePath(), {QStringLiteral("senza")});
  QVERIFY(senza.waitForFinished(30000));
  QCOMPARE(senza.exitCode(), 0);
  const QByteArray atteso = senza.readAllStandardOutput();
  QVERIFY(atteso.count('\n') > 2);  // the two faces and at least one family
  QCOMPARE(come_vede_i_caratteri(), atteso);
}

int main(int argc, char** argv) {
  const QByteArray m = argc > 1 ? argv[1] : "insieme";
  if (argc > 1) {  // the mode is ours, not Qt Test's
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }
  std::optional<app::PreparaCaratteri> caratteri;
  if (m != "senza") caratteri.emplace();
  if (m == "prima") caratteri.reset();
  QApplication applicazione(argc, argv);
  if (m == "senza") {
    const QByteArray visti = come_vede_i_caratteri();
    return std::fwrite(visti.constData(), 1, static_cast<size_t>(visti.size()), stdout) ==
                   static_cast<size_t>(visti.size())
               ? 0
               : 1;
  }
  TestCaratteri t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_caratteri.moc"
