#include "forms/finestra_propria.h"

#include <QWidget>

namespace forms {

// On Windows a data window stays owned by the main window, as Qt makes a
// child window: Windows keeps it, and a message over it, above the main window
// when the main window is clicked. Made without an owner, the message would go
// behind it wherever the system does not pass on Qt's request to give the
// message the keyboard (as under wine). Ctrl+Tab reaches an owned window all
// the same.
QWidget* finestra_propria(QWidget* root) {
  return new QWidget(root, Qt::Window);
}

}  // namespace forms
