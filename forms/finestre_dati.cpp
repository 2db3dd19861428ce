// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/finestre_dati.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "esecuzione/notizie.h"
#include "forms/accessibilita.h"
#include "forms/barra_applicazioni.h"
#include "forms/cornice.h"
#include "forms/dentro_lo_schermo.h"
#include "forms/elementi.h"
#include "forms/messaggi.h"
#include "forms/pulsante.h"
#include "forms/risultati.h"
#include "forms/stato.h"
#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "output/valore_campo.h"

namespace forms {

namespace {

const auto kOvest = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCaratteriMassimi = 1 << 24;

// Selects a field's text whenever it gets the focus from the keyboard or with
// its window, so that typing replaces "0.0" instead of joining it.
class SelezionaAlFuoco : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r != Qt::MouseFocusReason && r != Qt::PopupFocusReason) {
        auto* campo = static_cast<QLineEdit*>(o);
        // Queued: after QLineEdit's own handling of the event, which would undo it.
        QMetaObject::invokeMethod(campo, "selectAll", Qt::QueuedConnection);
      }
    }
    return false;
  }
};

// The frame's place in its window, and what the window needs to show it whole
// (as much margin right and below as left and above).
constexpr int kMargineCornice = 10;
constexpr int kLarghezzaCornice = 1250;
constexpr int kAltezzaCornice = 350;
constexpr int kLarghezzaContenuto = kLarghezzaCornice + 2 * kMargineCornice;
constexpr int kAltezzaContenuto = kAltezzaCornice + 2 * kMargineCornice;

// Marks the program's data windows among the main window's children.
const char* const kFinestraDati = "boussinesq_finestra_dati";

// Where a new data window goes. Window managers place a new window at the
// free top-left of the screen (openbox) or centre it over its owner, and
// either covers the main window's menu bar or lands on the window opened
// before; so the program places it: centred over the main window, just below
// its menu bar, one step down and right of any data window already there.
QPoint posizione_libera(const QWidget* nuova, const QWidget* root, const QRect& disponibile) {
  constexpr int kPasso = 32;
  int alto = disponibile.top();
  int centro = disponibile.center().x();
  if (root) {
    centro = root->geometry().center().x();
    if (const auto* principale = qobject_cast<const QMainWindow*>(root); principale && principale->menuBar())
      alto = qMax(alto, principale->menuBar()->mapToGlobal(QPoint(0, principale->menuBar()->height())).y());
  }
  const int sinistra = qBound(disponibile.left(), centro - nuova->width() / 2,
                              qMax(disponibile.left(), disponibile.right() + 1 - nuova->width()));
  QList<QPoint> occupate;
  if (root)
    for (const QWidget* altra : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (altra != nuova && altra->isVisible() && altra->property(kFinestraDati).toBool()) occupate << altra->pos();
  QPoint p(sinistra, alto);
  // Down and right, back to the top or the left at the screen's edges.
  for (int giro = 0; giro < 64; ++giro) {
    const bool presa = std::any_of(occupate.cbegin(), occupate.cend(), [&p](const QPoint& o) {
      return qAbs(o.x() - p.x()) < kPasso / 2 && qAbs(o.y() - p.y()) < kPasso / 2;
    });
    if (!presa) break;
    p += QPoint(kPasso, kPasso);
    if (p.y() + nuova->height() > disponibile.bottom() + 1) p.setY(alto);
    if (p.x() + nuova->width() > disponibile.right() + 1) p.setX(disponibile.left());
  }
  return p;
}

QWidget* finestra(QWidget* root, const QString& titolo) {
  // A plain window, the main window's child in Qt, and not a dialog. On X11
  // Qt declares only a dialog transient for its parent's window, so this one
  // is a window of its own: the window manager minimises it alone and lists
  // it in the task bar and in Alt+Tab (a transient window is minimised with
  // its owner on openbox, and left out of both on xfwm4). On Windows Qt makes
  // the main window its owner, which keeps it, and a message over it, above
  // the main window when that is clicked; made without an owner, a message
  // would go behind the main window wherever the system does not raise it
  // when a window it blocks is activated (as under wine). Owned, it is still listed
  // in the task bar and Alt+Tab. Ctrl+Tab goes from one window of the program
  // to the next either way.
  auto* w = new QWidget(root, Qt::Window);
  nella_barra_delle_applicazioni(w);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setProperty(kFinestraDati, true);
  segna_come_finestra(w);
  w->setWindowTitle(titolo);
  w->setAccessibleName(titolo.simplified());
  // Where the screen is smaller than the window (1280 logical pixels at 150 %),
  // it is kept inside the screen; the frame's widgets fit in far less.
  const QScreen* schermo = root ? root->screen() : QGuiApplication::primaryScreen();
  const QRect disponibile = schermo ? schermo->availableGeometry() : QRect(0, 0, 1300, 420);
  w->resize(qMin(1300, disponibile.width()), qMin(420, disponibile.height()));
  w->move(posizione_libera(w, root, disponibile));
  tieni_dentro_lo_schermo(w);
  // Kept inside a screen smaller than the frame (1024 x 768, or 150 % and 200 %),
  // the frame scrolls: every field and the button stay in reach, and Tab
  // brings each into sight.
  if (w->width() < kLarghezzaContenuto || w->height() < kAltezzaContenuto) {
    auto* scorre = new QScrollArea(w);
    scorre->setObjectName(QStringLiteral("scorrimento"));
    // Not a stop of its own: the keyboard goes only to the fields and the
    // button, and to the first field as the window opens.
    scorre->setFocusPolicy(Qt::NoFocus);
    scorre->setFrameShape(QFrame::NoFrame);
    scorre->viewport()->setBackgroundRole(QPalette::Window);
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("contenuto"));
    contenuto->setFixedSize(kLarghezzaContenuto, kAltezzaContenuto);
    scorre->setWidget(contenuto);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(scorre);
    // However the keyboard comes to a field (the window opening, Tab, a
    // refusal that gives it back to the wrong value), the field comes into sight.
    QObject::connect(qApp, &QApplication::focusChanged, scorre, [scorre](QWidget*, QWidget* ora) {
      if (ora && scorre->widget()->isAncestorOf(ora)) scorre->ensureWidgetVisible(ora);
    });
  }
  // Escape closes the window, as its title bar would: the values stay in the holders.
  auto* esci = new QShortcut(QKeySequence(Qt::Key_Escape), w);
  QObject::connect(esci, &QShortcut::activated, w, &QWidget::close);
  return w;
}

// "m.        " read out as "m".
QString unita_parlata(const QString& unita) {
  QString u = unita.trimmed();
  if (u.endsWith(QLatin1Char('.'))) u.chop(1);
  return u;
}

// Enter in a field or on the focused button runs the confirm button.
void conferma_con_invio(QWidget* w, QPushButton* b) {
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    QObject::connect(e, &QLineEdit::returnPressed, b, &QPushButton::click);
  for (auto tasto : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* s = new QShortcut(QKeySequence(tasto), b);
    s->setContext(Qt::WidgetShortcut);
    QObject::connect(s, &QShortcut::activated, b, &QPushButton::click);
  }
}

// The tail every data window shares: Enter confirms, and it shows.
void completa(QWidget* w, QPushButton* conferma) {
  conferma_con_invio(w, conferma);
  w->show();
}

QGridLayout* cornice(QWidget* w, const QString& didascalia) {
  auto* contenuto = w->findChild<QWidget*>(QStringLiteral("contenuto"));
  auto* c = new Cornice(didascalia, contenuto ? contenuto : w);
  c->setObjectName(QStringLiteral("cornice"));
  c->setFont(QFont(QStringLiteral("Arial"), 9));
  c->setGeometry(kMargineCornice, kMargineCornice, kLarghezzaCornice, kAltezzaCornice);
  auto* g = new QGridLayout(c);
  g->setContentsMargins(2, 2, 2, 2);
  g->setSpacing(0);
  return g;
}

// Rows and columns keep to their contents; the frame's remaining space stays empty.
void chiudi_griglia(QGridLayout* g, int ultima_riga, int colonne) {
  g->setRowStretch(ultima_riga + 1, 1);
  g->setColumnStretch(colonne, 1);
}

QLineEdit* campo(const QString& nome, int caratteri, QWidget* genitore, const QString& accessibile) {
  auto* e = new QLineEdit(genitore);
  e->setObjectName(nome);
  e->setAccessibleName(accessibile);
  e->installEventFilter(new SelezionaAlFuoco(e));
  // The default 32767 would cut a long pasted text without a word.
  e->setMaxLength(kCaratteriMassimi);
  e->setFont(carattere_predefinito());
  // Width in average characters of the entry's own font, plus its frame.
  const QMargins m = e->textMargins();
  e->setFixedWidth(e->fontMetrics().averageCharWidth() * caratteri + m.left() + m.right() + 8);
  return e;
}

QPushButton* pulsante(const QString& testo, QWidget* genitore) {
  auto* b = new Pulsante(testo, genitore);
  b->setObjectName(QStringLiteral("conferma"));
  b->setFont(carattere_predefinito());
  b->setAutoDefault(false);
  b->setAccessibleName(testo);
  return b;
}

}  // namespace

bool e_finestra_dati(const QWidget* w) {
  return w && w->property(kFinestraDati).toBool();
}

QWidget* Dati_Generali(QWidget* root, Stato& stato) {
  QWidget* w = finestra(root, kTitoloDatiGenerali);
  QGridLayout* g = cornice(w, QStringLiteral("Dati Generali"));
  QWidget* c = g->parentWidget();
  for (auto& holder : stato.enter) holder = std::make_shared<ValoreTesto>();

  g->addWidget(spaziatore(c), 0, 0, kOvest);
  QLabel* nome = etichetta(QStringLiteral("NOME FILE  "), 10, c);
  colora(nome, QPalette::WindowText, kBlu);
  g->addWidget(nome, 1, 0, kOvest);
  QLineEdit* e0 = campo(QStringLiteral("enter0"), 30, c, QStringLiteral("Nome file"));
  stato.enter[0]->lega(e0);
  g->addWidget(e0, 1, 1, kOvest);

  const QString didascalie[] = {QStringLiteral("CALCOLISTA  "), QStringLiteral("DITTA  "), QStringLiteral("OGGETTO  ")};
  for (int i = 1; i <= 3; ++i) {
    QLabel* l = etichetta(didascalie[i - 1], 10, c);
    l->setAutoFillBackground(true);
    colora(l, QPalette::Window, QColor(255, 165, 0));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    g->addWidget(l, 1 + i, 0, kOvest);
    QLineEdit* e = campo(QStringLiteral("enter%1").arg(i), 130, c, didascalie[i - 1].trimmed());
    colora(e, QPalette::Base, QColor(255, 255, 0));
    stato.enter[i]->lega(e);
    g->addWidget(e, 1 + i, 1, Qt::AlignCenter);
  }
  g->addWidget(spaziatore(c), 10, 0, kOvest);
  g->addWidget(spaziatore(c), 13, 0, kOvest);
  QPushButton* b = pulsante(QStringLiteral("CONFERMA E STAMPA DATI"), c);
  g->addWidget(b, 14, 0, Qt::AlignCenter);
  chiudi_griglia(g, 14, 2);
  QObject::connect(b, &QPushButton::clicked, w, [w, &stato] { archivia(w, stato); });
  stato.finestra_generali = w;
  stato.enter[1]->imposta(output::kDatiIniziali.calcolista);
  stato.enter[2]->imposta(output::kDatiIniziali.ditta);
  stato.enter[3]->imposta(output::kDatiIniziali.oggetto);
  completa(w, b);
  return w;
}

QWidget* dati_fondazione(QWidget* root, Stato& stato) {
  QWidget* w = finestra(root, kTitoloDatiFondazione);
  QGridLayout* g = cornice(w, QStringLiteral("Dati Fondazione"));
  QWidget* c = g->parentWidget();
  for (auto& holder : stato.entra) holder = std::make_shared<ValoreTesto>(QStringLiteral("0.0"));

  g->addWidget(spaziatore(c), 0, 0, kOvest);
  const QString didascalie[] = {QStringLiteral("Base fondazione    "), QStringLiteral("Ammorsamento fondazione    "),
                                QStringLiteral("Tensione di esercizio    ")};
  const QString unita[] = {QStringLiteral("m.        "), QStringLiteral("m.        "),
                           QStringLiteral("kg/cmq        ")};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = etichetta(didascalie[i], 10, c);
    QLabel* u = etichetta(unita[i], 10, c);
    colora(l, QPalette::WindowText, kBlu);
    colora(u, QPalette::WindowText, kBlu);
    QLineEdit* e = campo(QStringLiteral("entra%1").arg(i), 5, c,
                         didascalie[i].trimmed() + QStringLiteral(", ") + unita_parlata(unita[i]));
    stato.entra[i]->lega(e);
    g->addWidget(l, 5 + i, 0, kOvest);
    g->addWidget(u, 5 + i, 1, kOvest);
    g->addWidget(e, 5 + i, 2, kOvest);
  }
  g->addWidget(spaziatore(c), 8, 0, kOvest);
  g->addWidget(spaziatore(c), 9, 0, kOvest);
  QPushButton* b = pulsante(QStringLiteral("CONFERMA E STAMPA RISULTATI"), c);
  g->addWidget(b, 14, 0, Qt::AlignCenter);
  chiudi_griglia(g, 14, 3);
  QObject::connect(b, &QPushButton::clicked, w, [w, &stato] { stampa_tensioni(w, stato); });
  stato.finestra_fondazione = w;
  completa(w, b);
  return w;
}

namespace {

// The values of a confirm are those of the window of its kind opened last,
// even when that one has been closed since: a user reading another window's
// values in a message, or another name in the status bar, is told why and
// what to do, in parentheses. Empty while the window read is still open.
QString letti_da_una_finestra_chiusa(const QPointer<QWidget>& letta, const QString& titolo, const QString& voce) {
  if (letta) return {};
  return QStringLiteral(
             "(Sono stati letti i campi della finestra «%1» aperta per ultima, che è stata chiusa; "
             "per usare quelli di una finestra aperta, aprirne una nuova dal menu (voce «%2»).)")
      .arg(titolo, voce);
}

}  // namespace

void archivia(QWidget* finestra, Stato& stato) {
  if (!stato.enter[0]) return;
  const QString nome = stato.enter[0]->valore();
  const QString altrove = letti_da_una_finestra_chiusa(
      stato.finestra_generali, QStringLiteral("Inserimento dati generali"), QStringLiteral("Inserimento Dati"));
  if (const sistema::Riuscita valido = output::controlla_nome_file(nome); !valido) {
    // As a refused foundation value: the field to correct has the keyboard, its text selected.
    QWidget* letta = stato.finestra_generali ? stato.finestra_generali.data() : finestra;
    if (auto* campo = letta->findChild<QLineEdit*>(QStringLiteral("enter0"))) {
      campo->setFocus(Qt::OtherFocusReason);
      campo->selectAll();
    }
    mostra_errore(finestra, QStringLiteral("NOME FILE non valido"),
                  altrove.isEmpty() ? valido.motivo() : valido.motivo() + QStringLiteral("\n") + altrove);
    return;
  }
  // Results runs still being written go to the report they were started for, before this one starts afresh.
  stato.scrivano.attendi();
  stato.dati = output::DatiGenerali{nome, stato.enter[1]->valore(), stato.enter[2]->valore(), stato.enter[3]->valore()};
  const sistema::Esito e = output::stampa_intestazione(*stato.dati, stato.cartella);
  if (!e.ok()) {
    const QString titolo = e.titolo_o(QStringLiteral("File di stampa non creato"));
    emit stato.notifiche.scritto(esecuzione::scrittura_non_riuscita(titolo, output::nome_file_report(nome)));
    mostra_errore(finestra, titolo, e.errore);
    return;
  }
  QString fatto = esecuzione::intestazione_scritta(output::nome_file_report(stato.dati->nome), e.avviso);
  if (!altrove.isEmpty()) fatto += QStringLiteral(" ") + altrove;
  emit stato.notifiche.scritto(fatto);
}

namespace {

// Reads field `indice` of the foundation window opened last; otherwise tells
// the user what is wrong, over the window it read, with the field focused and
// its text selected, and gives nothing.
std::optional<double> leggi_campo(QWidget* finestra, Stato& stato, int indice) {
  const sistema::Risultato<double> letto =
      output::leggi_valore(output::kCampiFondazione[indice], stato.entra[indice]->valore());
  if (letto) return *letto;
  QWidget* letta = stato.finestra_fondazione ? stato.finestra_fondazione.data() : finestra;
  QString testo_errore = letto.motivo() + QStringLiteral("\nNon è stato calcolato nulla.");
  if (letta != finestra)
    testo_errore += QStringLiteral(
        "\n(Sono stati letti i campi della finestra «Inserimento dati fondazione» "
        "aperta per ultima, portata qui in primo piano.)");
  else if (const QString chiusa =
               letti_da_una_finestra_chiusa(stato.finestra_fondazione, QStringLiteral("Inserimento dati fondazione"),
                                            QStringLiteral("Dati Fondazione"));
           !chiusa.isEmpty())
    testo_errore += QStringLiteral("\n") + chiusa;
  if (letta) {
    letta->raise();
    letta->activateWindow();
    if (auto* e = letta->findChild<QLineEdit*>(QStringLiteral("entra%1").arg(indice))) {
      e->setFocus(Qt::OtherFocusReason);
      e->selectAll();
    }
  }
  mostra_errore(letta, QStringLiteral("Valore non valido"), testo_errore);
  return std::nullopt;
}

}  // namespace

void stampa_tensioni(QWidget* finestra, Stato& stato) {
  if (!stato.entra[0]) return;
  const std::optional<double> base = leggi_campo(finestra, stato, 0);
  if (!base) return;
  const std::optional<double> amm = leggi_campo(finestra, stato, 1);
  if (!amm) return;
  const std::optional<double> tens = leggi_campo(finestra, stato, 2);
  if (!tens) return;
  if (!stato.dati) {
    mostra_errore(finestra, QStringLiteral("Dati generali mancanti"), output::kDatiGeneraliMancanti);
    return;
  }
  const calc::ParametriFondazione parametri = calc::parametri_della_fondazione(*base, *amm, *tens);
  // The window may be closed by the time the run ends or a late viewer answer
  // comes: its message then goes over the main window, never over none.
  QPointer<QWidget> propria(finestra);
  QPointer<QWidget> principale(finestra->parentWidget());
  const auto qui = [propria, principale]() -> QWidget* { return propria ? propria.data() : principale.data(); };
  const QString report = output::nome_file_report(stato.dati->nome);
  auto fatto = [qui, report, &stato](const sistema::Esito& esito) {
    if (!esito.ok()) {
      const QString titolo = esito.titolo_o(QStringLiteral("Calcolo interrotto"));
      emit stato.notifiche.scritto(esecuzione::scrittura_non_riuscita(titolo, report));
      // A failed report append can follow a picture that was not shown: tell both.
      mostra_errore_davanti_al_visore(
          qui(), titolo, esito.avviso.isEmpty() ? esito.errore : esito.errore + QStringLiteral("\n\n") + esito.avviso,
          stato.consegna.attesa());
      return;
    }
    QString scritto = esecuzione::risultati_aggiunti(report, true);
    if (esito.titolo == output::kTitoloSenzaIntestazione)
      scritto += QStringLiteral(" (iniziato senza intestazione: vedere il messaggio)");
    emit stato.notifiche.scritto(scritto);
    if (!esito.avviso.isEmpty())
      mostra_errore(qui(), esito.titolo_o(QStringLiteral("Diagramma non mostrato")), esito.avviso);
  };
  Bou_intelaiata(parametri, *stato.dati, stato, std::move(fatto), [qui](const QString& avviso) {
    mostra_errore(qui(), QStringLiteral("Diagramma non mostrato"), avviso);
  });
}

}  // namespace forms
