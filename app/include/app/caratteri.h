// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first text a window lays out waits for the system's font list: on Linux
// fontconfig reads its configuration and every font's cache, about a fifth
// of the start-up. That work needs no window, so it runs on a thread of its
// own while the application connects to the display. On Windows the system's
// font cache service already holds the list: there is nothing to start.
// Speed only: the font list, about a fifth of the start-up on Linux, is read
// while the application connects to the display (bench/README.md, start-up row).

#include <thread>

namespace app {

class PreparaCaratteri {
 public:
  PreparaCaratteri();
  ~PreparaCaratteri();  // waits for the thread, which is done long before
  PreparaCaratteri(const PreparaCaratteri&) = delete;
  PreparaCaratteri& operator=(const PreparaCaratteri&) = delete;

 private:
  std::thread filo_;
};

}  // namespace app
