// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A step timed as a click finds it: after the machine has rested. Each
// iteration first waits 150 ms, untimed (the program waits for its user far
// longer): caches, predictors and the processor's own state are then as cold
// as at a real click, which a step repeated back to back never sees.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

// 20 rested runs: enough for a median, three seconds of waiting.
inline constexpr int kVolteAFreddo = 20;

template <class Passo>
void a_freddo(benchmark::State& state, Passo passo) {
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    state.ResumeTiming();
    passo();
  }
}
