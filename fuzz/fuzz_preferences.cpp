// The player's preferences file, read the way every launch reads it: any bytes give a store
// (empty when the file is no JSON object), and a change saved to it is there on the next
// launch.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "engine/platform/temporary_folder.h"

namespace {

struct Folder {
  Folder() : temp("fs-fuzz-preferences-"), files(temp.path()) { log.SetStderrEnabled(false); }
  engine::TemporaryFolder temp;
  engine::FileStore files;
  engine::Log log;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!folder.files.WriteTextAtomic(engine::Preferences::kFileName, text, &error)) {
    std::fprintf(stderr, "cannot write the preferences: %s\n", error.c_str());
    std::abort();
  }
  {
    engine::Preferences preferences(folder.files, folder.log);
    // Whatever the file holds, the getters answer with a value or the fallback.
    (void)preferences.GetString("language");
    (void)preferences.GetInt("sound", -1);
    (void)preferences.GetFloat("volume", -1.0f);
    if (!preferences.SetInt("fuzz.mark", 7)) {
      std::fprintf(stderr, "a change to the preferences was not saved\n");
      std::abort();
    }
  }
  const engine::Preferences reopened(folder.files, folder.log);
  if (reopened.GetInt("fuzz.mark") != 7) {
    std::fprintf(stderr, "a saved change was lost on the next launch\n");
    std::abort();
  }
  return 0;
}
