#pragma once
// An engine with a captured log and helpers to run the headless clock.

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace fs_test {

struct WidgetFixture {
  WidgetFixture() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
  }
  ~WidgetFixture() { engine.log().RemoveSink(&capture); }

  // Runs frames until the unscaled clock has moved on by `seconds` (to the frame).
  void RunFor(double seconds) {
    const double end = engine.time().unscaledTimeAsDouble() + seconds - 1e-6;
    while (engine.time().unscaledTimeAsDouble() < end)
      engine.RunFrame();
  }

  engine::CaptureSink capture;
  engine::Engine engine;
};

}  // namespace fs_test
