// One content file: the input is the whole text of a single asset, loaded with every type
// the game registers. Whatever it holds, loading reports errors and never crashes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("asset.json", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::LoadScratchFolder();
  return 0;
}
