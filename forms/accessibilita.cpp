// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/accessibilita.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace forms {

namespace {

// Gives marked widgets a chosen accessible role. The segna_come functions store a number in a
// dynamic property, and the factory reads it when Qt asks for the widget's interface; Qt keeps
// that interface, so the mark must be set before the first request.
const char* const kRuolo = "boussinesq_ruolo_accessibile";
constexpr int kSpaziatore = 1;
constexpr int kFinestra = 2;

// A spacer: a plain part of its window, with no name of its own.
class SenzaNome : public QAccessibleWidget {
 public:
  explicit SenzaNome(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* fabbrica(const QString&, QObject* oggetto) {
  auto* w = qobject_cast<QWidget*>(oggetto);
  if (!w) return nullptr;
  // An unmarked widget has no such property and reads as 0, which matches neither role: nullptr
  // leaves it to Qt's other factories.
  switch (w->property(kRuolo).toInt()) {
    case kSpaziatore: return new SenzaNome(w);
    case kFinestra: return new QAccessibleWidget(w, QAccessible::Window);
    default: return nullptr;
  }
}

}  // namespace

void installa_ruoli_accessibili() {
  // The static's initializer runs once, so repeated calls install one factory.
  static const bool installata = [] {
    QAccessible::installFactory(fabbrica);
    return true;
  }();
  (void)installata;
}

void segna_come_spaziatore(QWidget* w) {
  w->setProperty(kRuolo, kSpaziatore);
}

void segna_come_finestra(QWidget* w) {
  w->setProperty(kRuolo, kFinestra);
}

}  // namespace forms
