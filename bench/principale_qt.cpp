// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of the benchmarks that need Qt's application object: widgets,
// fonts and the desktop services all hang on it.
#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
