// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the program's windows where Qt's defaults
// say too little or too much: a data window is a window (not an unnamed
// "filler"), and a spacer line says nothing (Qt would name each one after the
// frame it stands in).

class QWidget;

namespace forms {

// Installs the roles; once, before the first window is made.
void installa_ruoli_accessibili();

// Marks `w` as a spacer: nothing for a screen reader to read.
void segna_come_spaziatore(QWidget* w);

// Marks `w` as a data window: a window of its own for a screen reader.
void segna_come_finestra(QWidget* w);

}  // namespace forms
