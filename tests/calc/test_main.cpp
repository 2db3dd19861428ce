// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // As Qt does at start-up: the C locale comes from the environment.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
