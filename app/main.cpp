#include <QApplication>

#include "app/finestra_principale.h"
#include "forms/stato.h"

int main(int argc, char* argv[]) {
  QApplication applicazione(argc, argv);
  forms::Stato stato;
  auto* root = new app::FinestraPrincipale(stato);
  root->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(root, &QObject::destroyed, &applicazione, &QApplication::quit);
  root->show();
  return applicazione.exec();
}
