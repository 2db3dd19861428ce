// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory of one picture of the Tele: memoria_tela_posix.cpp, memoria_tela_win.cpp.

#include <cstddef>

#include "output/diagramma.h"

namespace output {

constexpr std::size_t kByteTela = std::size_t{BB} * HH * 4;

// kByteTela bytes of memory mapped for good, or null.
void* nuova_tela();
void libera_tela(void* memoria);

}  // namespace output
