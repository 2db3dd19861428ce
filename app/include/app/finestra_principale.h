// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: start screen and menu bar. It owns nothing of the
// calculation: the menu entries open the input windows of forms/, which read
// and fill the program's Stato (owned by main()) and run calc/ and output/;
// the document and web entries hand a fixed name to the desktop (collegamenti).
// Every input window is a child of this one and goes when it goes.

#include <span>

#include <QMainWindow>

namespace forms {
struct Stato;
}

class QMenu;

namespace app {

struct VoceDocumenti;

// Five spaces, the headline, 96 spaces, the studio, 8 spaces: 174 characters.
inline const QString kTitolo = QStringLiteral(
    "     --> CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ"
    "                                                                                                "
    "Zelmoro s.t.        ");

class FinestraPrincipale : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kSpazioSopraIlSeparatore = 4;  // pixels
  explicit FinestraPrincipale(forms::Stato& stato, QWidget* parent = nullptr);

  void Uscita();
  static void Provv() {}

 private:
  void crea_schermo_iniziale();
  void crea_menu();
  void crea_menu_dati_generali();
  void crea_menu_fondazioni();
  void crea_menu_internet();
  void crea_menu_normativa();
  void crea_menu_norme_sismiche();
  void crea_barra_di_stato();
  QMenu* aggiungi_cascata(const QString& titolo);
  void aggiungi_documenti(QMenu* menu, std::span<const VoceDocumenti> voci);

  forms::Stato& stato_;
  QPixmap logo_;
};

}  // namespace app
