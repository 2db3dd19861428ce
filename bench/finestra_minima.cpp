// SPDX-License-Identifier: GPL-3.0-or-later
// The baselines: a Qt Widgets program that shows one maximised main window
// with a title and a menu bar, and nothing else (the start-up's); with
// "--pulsante", also a window with a focused button that does nothing and a
// field after it (the answer to a click's).
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication a(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("finestra minima SECONDO BOUSSINESQ"));
  w.menuBar()->addMenu(QStringLiteral("Menu"));
  w.showMaximized();
  QWidget pulsante;
  if (a.arguments().contains(QStringLiteral("--pulsante"))) {
    pulsante.setWindowTitle(QStringLiteral("finestra minima pulsante"));
    auto* strati = new QVBoxLayout(&pulsante);
    auto* b = new QPushButton(QStringLiteral("CONFERMA"), &pulsante);
    strati->addWidget(b);
    strati->addWidget(new QLineEdit(&pulsante));
    pulsante.resize(400, 120);
    pulsante.show();
    b->setFocus();
  }
  return a.exec();
}
