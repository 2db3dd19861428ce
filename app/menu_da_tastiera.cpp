// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_da_tastiera.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>

namespace app {

namespace {

// A title the keyboard is on is drawn as an open menu's title is.
class TitoloEvidenziato : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                   const QWidget* widget) const override {
    // Selection alone is not enough: the mouse selects a title too, so the bar must also have the
    // keyboard focus.
    if (elemento == CE_MenuBarItem && (opzione->state & State_Selected) && widget && widget->hasFocus()) {
      // The option is const, so the extra state goes on a copy; Fusion highlights a title that is
      // both selected and sunken.
      QStyleOptionMenuItem evidenziato(*qstyleoption_cast<const QStyleOptionMenuItem*>(opzione));
      evidenziato.state |= State_Sunken;
      QProxyStyle::drawControl(elemento, &evidenziato, pittore, widget);
      return;
    }
    QProxyStyle::drawControl(elemento, opzione, pittore, widget);
  }
};

}  // namespace

void menu_da_tastiera(QMainWindow* finestra) {
  QMenuBar* barra = finestra->menuBar();
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), finestra);
  QObject::connect(f10, &QShortcut::activated, barra, [barra] {
    // first() needs a non-empty list, hence the check.
    if (!barra->actions().isEmpty()) barra->setActiveAction(barra->actions().first());
  });
  if (QApplication::style()->name() == QLatin1String("fusion")) {
    // Built from the style's name, the proxy gets a base style of its own; given the application's
    // style object, it would take ownership of it.
    auto* stile = new TitoloEvidenziato(QApplication::style()->name());
    // setStyle() does not take ownership, so the bar is made the parent.
    stile->setParent(barra);
    barra->setStyle(stile);
  }
}

}  // namespace app
