#include "forms/finestra_propria.h"

#include <QWidget>

namespace forms {

// Qt declares a window transient for its parent's on X11 only when it is a dialog.
QWidget* finestra_propria(QWidget* root) {
  return new QWidget(root, Qt::Window);
}

}  // namespace forms
