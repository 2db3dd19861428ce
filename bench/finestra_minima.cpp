// The start-up baseline: a Qt Widgets program that shows one maximised main
// window with a title and a menu bar, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication a(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("finestra minima SECONDO BOUSSINESQ"));
  w.menuBar()->addMenu(QStringLiteral("Menu"));
  w.showMaximized();
  return a.exec();
}
