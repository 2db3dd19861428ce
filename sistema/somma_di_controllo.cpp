// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/somma_di_controllo.h"

#include <array>

namespace sistema {

namespace {

// Computes a reflected CRC-32 one byte at a time from a table built at compile time.
constexpr std::array<std::uint32_t, 256> kTabella = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}();

}  // namespace

std::uint32_t crc32(QByteArrayView dati, std::uint32_t precedente) {
  // Undoes the previous call's final complement, so crc32(b, crc32(a)) is the sum of a followed by
  // b.
  std::uint32_t c = ~precedente;
  for (const char b : dati) c = kTabella[(c ^ static_cast<unsigned char>(b)) & 0xFFU] ^ (c >> 8);
  return ~c;
}

}  // namespace sistema
