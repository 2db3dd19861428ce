#include "forms/finestra_propria.h"

#include <windows.h>

#include <QWidget>
#include <QWindow>

namespace forms {

// A window made as a child gets its parent's window as owner when its native
// window is made, and again from its transient parent when it is shown; wine
// keeps it transient on X11 even once the owner is taken back. So the native
// window is made first, without a parent, then the window becomes the main
// window's child with no transient parent (a message blocks every window all
// the same: it is application-modal).
QWidget* finestra_propria(QWidget* root) {
  auto* w = new QWidget(nullptr, Qt::Window);
  w->winId();
  w->setParent(root, Qt::Window);
  if (w->windowHandle()) w->windowHandle()->setTransientParent(nullptr);
  SetWindowLongPtrW(reinterpret_cast<HWND>(w->winId()), GWLP_HWNDPARENT, 0);
  return w;
}

}  // namespace forms
