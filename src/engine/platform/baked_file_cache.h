#pragma once
// Pictures the game paints or bakes while it starts (the UI sprite atlas, the font's distance
// field), kept in the player's data folder ("baked-cache/<name>.bin") so that a start after
// the first reads them instead of painting them again.
//
// An entry is keyed by the exact text of what it was made from (its recipe) together with
// the identity of the program that made it: the build's id changes with any change to the
// code that paints, so a new build never takes an old build's picture. A file holds the
// key, the bytes and a checksum of them; a missing, stale, torn or corrupt file reads as a
// miss and the caller paints (never a wrong picture). One file per name: a new key replaces
// the old entry instead of piling up beside it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileStore;

// The running program's build id (hex) where the build records one, else empty.
[[nodiscard]] const std::string& ProgramBuildId();

// FNV-1a, 64 bits: names a recipe's input (a font file) in a key.
[[nodiscard]] std::uint64_t BakedHash(std::string_view bytes);

class BakedFileCache {
 public:
  // The largest file read back.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // `buildId` defaults to the running program's; empty turns the cache off (every Load a
  // miss, every Store a no-op), as in a build that records no id.
  explicit BakedFileCache(FileStore& files, std::string buildId = ProgramBuildId());

  // The file an entry named `name` lives in.
  [[nodiscard]] static std::string FileName(std::string_view name);

  // The bytes kept under `name` for exactly this recipe, or nullopt on any miss.
  [[nodiscard]] std::optional<std::string> Load(std::string_view name,
                                                std::string_view recipe) const;
  // Keeps `bytes` under `name` for this recipe; false with the reason in `error` when it
  // could not be written (the game goes on: the picture is painted again next time).
  bool Store(std::string_view name, std::string_view recipe, std::string_view bytes,
             std::string* error) const;

 private:
  [[nodiscard]] std::string Key(std::string_view recipe) const;
  FileStore& files_;
  std::string buildId_;
};

}  // namespace engine
