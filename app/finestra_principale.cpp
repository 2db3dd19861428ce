// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/finestra_principale.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "app/collegamenti.h"
#include "app/logo.h"
#include "app/menu_da_tastiera.h"
#include "app/testo_eliso.h"
#include "forms/elementi.h"
#include "forms/finestre_dati.h"
#include "forms/giro_finestre.h"
#include "forms/stato.h"

namespace app {

using forms::etichetta;
using forms::spaziatore;

// The order matters: the start screen fills logo_, which the window icon then uses, and the menus
// must be in the bar before the status bar step measures its width.
FinestraPrincipale::FinestraPrincipale(forms::Stato& stato, QWidget* parent) : QMainWindow(parent), stato_(stato) {
  setWindowTitle(kTitolo);
  // Adding the flag keeps whatever other state the window has; the window still appears only when
  // the caller shows it.
  setWindowState(windowState() | Qt::WindowMaximized);
  crea_schermo_iniziale();
  setWindowIcon(QIcon(logo_));
  crea_menu();
  menu_da_tastiera(this);
  crea_barra_di_stato();
  forms::installa_giro_finestre(this);
}

// Where the files go, and what was written there last, until the next write:
// a ".bak" kept is said once, and must not be gone before it is read.
void FinestraPrincipale::crea_barra_di_stato() {
  // The folder's name is read once, here: the label does not follow a later change, so the working
  // folder must be settled before the window is made.
  auto* cartella = new QLabel(QStringLiteral("Cartella di lavoro: %1").arg(stato_.cartella.mostrato()), this);
  cartella->setObjectName(QStringLiteral("cartella"));
  auto* notifica = new TestoEliso(this);
  notifica->setObjectName(QStringLiteral("notifica"));
  // The stretch of 1 gives the notice all the width the folder label leaves, and a permanent
  // widget stays at the right end.
  statusBar()->addWidget(notifica, 1);
  statusBar()->addPermanentWidget(cartella);
  connect(&stato_.notifiche, &forms::Notifiche::scritto, notifica, &TestoEliso::imposta_testo);
  // Un-maximised, the window still shows its five menus side by side.
  setMinimumWidth(menuBar()->sizeHint().width());
}

// Texts stand in column 0 and the picture in column 1, one row each. Rows 0 to 7 and row 13 hold
// nothing and take no height, so the numbers fix the order and not the distance; the visible gaps
// come from the spacer widgets.
void FinestraPrincipale::crea_schermo_iniziale() {
  auto* schermo = new QWidget(this);
  auto* griglia = new QGridLayout(schermo);
  griglia->setContentsMargins(0, 0, 0, 0);
  griglia->setSpacing(0);
  const auto ovest = Qt::AlignLeft | Qt::AlignVCenter;

  griglia->addWidget(spaziatore(schermo), 8, 0, ovest);
  // Kept in a member because the constructor makes the window icon from the same picture.
  logo_ = decodifica_logo();
  auto* immagine = new QLabel(schermo);
  immagine->setPixmap(logo_);
  immagine->setAccessibleName(QStringLiteral("Bulbi delle tensioni sotto una fondazione nastriforme"));
  griglia->addWidget(immagine, 9, 1, Qt::AlignCenter);
  griglia->addWidget(spaziatore(schermo), 10, 0, ovest);
  griglia->addWidget(spaziatore(schermo), 11, 0, ovest);

  // The spaces at both ends are part of the label's width, so they shift the visible words within
  // the centred cell.
  auto* titolo1 = etichetta(QStringLiteral("  Calcolo della distribuzione di tensioni "), 25, schermo, true);
  auto* titolo2 = etichetta(QStringLiteral("     secondo la teoria di Boussinesq  "), 25, schermo, true);
  forms::colora(titolo1, QPalette::WindowText, forms::kBlu);
  forms::colora(titolo2, QPalette::WindowText, forms::kBlu);
  griglia->addWidget(titolo1, 12, 0, Qt::AlignCenter);
  griglia->addWidget(titolo2, 14, 0, Qt::AlignCenter);
  griglia->addWidget(spaziatore(schermo), 15, 0, ovest);
  griglia->addWidget(spaziatore(schermo), 16, 0, ovest);
  griglia->addWidget(
      etichetta(QStringLiteral("  Il programma calcola e stampa la distribuzione delle tensioni "), 10, schermo), 17, 0,
      ovest);
  griglia->addWidget(etichetta(QStringLiteral("  trasmesse dal piano di posa delle fondazioni. "), 10, schermo), 18, 0,
                     ovest);
  griglia->addWidget(spaziatore(schermo), 19, 0, ovest);
  griglia->addWidget(
      etichetta(QStringLiteral("  All'interno della cartella viene creto un file di stampa del nome: nomefile.html "),
                10, schermo),
      20, 0, ovest);
  griglia->addWidget(etichetta(QStringLiteral("  che può essere stampato con una stampante virtuale pdf"), 10, schermo),
                     21, 0, ovest);

  // The grid keeps to the top-left corner; the rest of the window stays empty.
  griglia->setRowStretch(22, 1);
  // Row 22 and column 2 are the first ones past the contents and the only ones with a stretch, so
  // they take all the spare room. Content added there would be stretched with them.
  griglia->setColumnStretch(2, 1);
  // The main window takes ownership of the screen here.
  setCentralWidget(schermo);
}

// The bar owns the menu it returns, so callers only fill it and never delete it.
QMenu* FinestraPrincipale::aggiungi_cascata(const QString& titolo) {
  QMenu* m = menuBar()->addMenu(titolo);
  m->setTearOffEnabled(false);
  m->setSeparatorsCollapsible(false);  // "Fondazioni" opens with a separator
  return m;
}

// The order of the calls is the order of the titles from left to right; F10 opens the first one.
void FinestraPrincipale::crea_menu() {
  crea_menu_dati_generali();
  crea_menu_fondazioni();
  crea_menu_internet();
  crea_menu_normativa();
  crea_menu_norme_sismiche();
}

void FinestraPrincipale::crea_menu_dati_generali() {
  // The padding spaces in the titles widen the bar, and with it the window's minimum width, which
  // is taken from the bar's size hint.
  QMenu* m = aggiungi_cascata(QStringLiteral("Dati Generali                           "));
  // `this` is also the connection's context, so the entry is disconnected when the window goes;
  // stato_ is a reference and must outlive the window.
  m->addAction(QStringLiteral("Inserimento Dati"), this, [this] { forms::Dati_Generali(this, stato_); });
  m->addSeparator();
  m->addAction(QStringLiteral("Azioni neve e vento "))->setEnabled(false);
  m->addAction(QStringLiteral("Parametri sismici"))->setEnabled(false);
  m->addAction(QStringLiteral("Close"), this, &FinestraPrincipale::Uscita);
  m->addSeparator();
  m->addAction(QStringLiteral("Exit"), this, &FinestraPrincipale::Uscita);
}

void FinestraPrincipale::crea_menu_fondazioni() {
  QMenu* m = aggiungi_cascata(QStringLiteral("    Fondazioni     "));
  // Styles draw a leading separator on the popup's own border, where it
  // cannot be seen: a few pixels above it keep it a line of its own.
  m->setContentsMargins(0, kSpazioSopraIlSeparatore, 0, 0);
  m->addSeparator();
  m->addAction(QStringLiteral("Dati Fondazione"), this, [this] { forms::dati_fondazione(this, stato_); });
  m->addSeparator();
  m->addAction(QStringLiteral("Exit"), this, &FinestraPrincipale::Uscita);
}

void FinestraPrincipale::crea_menu_internet() {
  QMenu* m = aggiungi_cascata(QStringLiteral("     INTERNET     "));
  // The lambda copies the pointer, not the loop's list, which is gone after the loop; the sites
  // themselves are constants that last as long as the program.
  for (const Sito* s : {&sito_web, &Rai, &Canale5, &TV2000})
    m->addAction(QString::fromUtf8(s->voce), this, [this, s] { apri_sito(this, stato_.consegna, *s); });
}

// One entry of a documents menu: a document, a disabled title, a separator, or "NORME MURATURA".
struct VoceDocumenti {
  enum class Tipo { Documento, Disattivata, Separatore, Muratura };
  // Decides which of the two pointers is read: `documento` for a Documento, `testo` for a
  // Disattivata or a Muratura, neither for a Separatore. The unused ones stay null and must not be
  // followed.
  Tipo tipo;
  const Documento* documento = nullptr;
  const char* testo = nullptr;  // the entries that are not a document
};

namespace {

using V = VoceDocumenti::Tipo;
const VoceDocumenti kNormativa[] = {
    {V::Documento, &Legge_10_Agosto_2016},
    {V::Documento, &LR_28_Dicembre_2004},
    {V::Documento, &DPR380_2001},
};
// Rows appear in the menu in this order. A title without a document passes nullptr first to reach
// `testo`, and {V::Separatore} leaves both pointers null.
const VoceDocumenti kNormeSismiche[] = {
    {V::Documento, &Nct_2018},
    {V::Disattivata, nullptr, "CIRCOLARE 617-2009"},
    {V::Documento, &DM_1996_Norme_tecniche},
    {V::Documento, &L_2_FEBBR_1974_n_64},
    {V::Documento, &L_5_Nov_1986_n_1086},
    {V::Separatore},
    {V::Muratura, nullptr, "NORME MURATURA"},
    {V::Documento, &DM_1987_MURATURE},
};

}  // namespace

void FinestraPrincipale::aggiungi_documenti(QMenu* m, std::span<const VoceDocumenti> voci) {
  for (const VoceDocumenti& v : voci) {
    switch (v.tipo) {
      case V::Documento:
        // The document's pointer is copied into the lambda, since `v` ends with the loop. The
        // folder and the delivery object are reached through stato_ when the entry is chosen, not
        // when the menu is built.
        m->addAction(QString::fromUtf8(v.documento->voce), this,
                     [this, d = v.documento] { apri_documento(this, stato_.cartella.dir(), stato_.consegna, *d); });
        break;
      case V::Disattivata: m->addAction(QString::fromUtf8(v.testo))->setEnabled(false); break;
      case V::Separatore: m->addSeparator(); break;
      case V::Muratura: m->addAction(QString::fromUtf8(v.testo), this, &FinestraPrincipale::Provv); break;
    }
  }
}

void FinestraPrincipale::crea_menu_normativa() {
  // The array becomes a span that carries its own length, so a new row in the table needs no
  // change here.
  aggiungi_documenti(aggiungi_cascata(QStringLiteral("Normativa Regione Sicilia")), kNormativa);
}

void FinestraPrincipale::crea_menu_norme_sismiche() {
  aggiungi_documenti(aggiungi_cascata(QStringLiteral("    NORME SISMICHE     ")), kNormeSismiche);
}

// Shared by the Close and Exit entries. main() sets WA_DeleteOnClose, so an accepted close has the
// window deleted later, from the event loop, and its destroyed signal then quits the application.
// This call therefore returns to an object that still exists.
void FinestraPrincipale::Uscita() {
  // Destroying the main window takes every input window (its children) with it.
  close();
}

}  // namespace app
