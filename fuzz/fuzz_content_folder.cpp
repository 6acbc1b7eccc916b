// A small whole content folder: the input, split at NUL bytes into up to four files
// (f0.json .. f3.json, which may name each other as "@f1" and so on), lies beside a layer
// table and an empty start scene, and the folder is loaded with every type the game
// registers. References across files, templates of templates and scenes made of them must
// only ever give errors.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "content_fuzz.h"

namespace {

constexpr int kMaxFiles = 4;

void WriteFixedFiles() {
  fuzz::WriteFile("physics/layers.json",
                  R"({"type": "LayerTable", "layers": ["Default", "Ground", "Wall", "Ignore",)"
                  R"( "UI", "Player", "Item", "Trigger"]})");
  fuzz::WriteFile("scenes/main.json", R"({"type": "Scene", "objects": []})");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fixed = (WriteFixedFiles(), true);
  (void)fixed;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int files = 0;
  std::size_t start = 0;
  while (files < kMaxFiles && start <= input.size()) {
    std::size_t end = files + 1 < kMaxFiles ? input.find('\0', start) : std::string_view::npos;
    if (end == std::string_view::npos)
      end = input.size();
    fuzz::WriteFile("f" + std::to_string(files) + ".json", input.substr(start, end - start));
    ++files;
    start = end + 1;
  }
  for (int i = files; i < kMaxFiles; ++i)
    std::filesystem::remove(std::filesystem::path(fuzz::ScratchFolder()) /
                            ("f" + std::to_string(i) + ".json"));
  fuzz::LoadScratchFolder();
  return 0;
}
