// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The series' σz as a table: one row per grid cell (case, its three values,
// x, z, σz), the units in the header. Two forms: the plain one that analysis
// tools read with their defaults ("," and a decimal point), and the one an
// Italian spreadsheet opens as numbers (";", a decimal comma, a UTF-8 mark).
// x and z unrounded (the shortest text of the double), so that each cell is
// told apart however small the case; σz as the report prints it.

#include <QByteArray>

#include "calc/griglia_tensioni.h"
#include "calcola/casi.h"

namespace calcola {

enum class FormaCsv { Standard, Italiana };

QByteArray intestazione_csv(FormaCsv forma);

// The rows of case `numero_caso` (from 1).
QByteArray righe_csv(int numero_caso, const Caso& caso, const calc::StressGrid& g, FormaCsv forma);

}  // namespace calcola
