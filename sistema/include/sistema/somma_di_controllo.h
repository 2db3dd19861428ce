// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CRC-32 (the polynomial of zip and PNG), to tell bytes that reached the disk
// whole from bytes a power cut left half-written.

#include <cstdint>

#include <QByteArrayView>

namespace sistema {

// `precedente` continues a sum over bytes given in pieces.
std::uint32_t crc32(QByteArrayView dati, std::uint32_t precedente = 0);

}  // namespace sistema
