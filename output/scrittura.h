#pragma once
// Writing files in the working folder, shared by the report and the diagram.
// Each returns why it cannot or could not write, in words for the user, or an
// empty string.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace output {

// A folder in the file's place, or permission bits that forbid writing: the
// user meant such a file to stay as it is, and root could write it anyway.
QString non_scrivibile(const QFileInfo& info);

// Replaces the file whole or not at all (QSaveFile), unless non_scrivibile.
QString sostituisci_file(const QFileInfo& info, const QByteArray& dati);

}  // namespace output
