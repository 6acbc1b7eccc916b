#pragma once
// The shipped content in a fresh headless engine, as the game host loads it: every layer's
// types registered and content/ read whole, each error failing the test; the log is kept
// for the test instead of printed. Host tests over the shipped scenes and templates build
// their fixtures on it.

#include <string>

#include <gtest/gtest.h>

#include "engine/content/asset_database.h"
#include "engine/engine.h"
#include "host/register_all_types.h"

namespace fs_test {

struct ShippedContent {
  ShippedContent() {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    game::RegisterAllTypes(engine, assets);
    for (const auto& e : assets.LoadFolder(std::string(FS_SOURCE_DIR) + "/content"))
      ADD_FAILURE() << e.ToString();
  }
  ShippedContent(const ShippedContent&) = delete;
  ShippedContent& operator=(const ShippedContent&) = delete;
  // The scene goes before the assets it uses.
  ~ShippedContent() {
    engine.Shutdown();
    engine.log().RemoveSink(&capture);
  }

  engine::CaptureSink capture;
  engine::Engine engine;
  engine::AssetDatabase assets{engine};
};

}  // namespace fs_test
