/*
 * Keeps synthesised clips as binary files and reads them back only if they still fit the recipe.
 * Store writes a magic, the synthesiser version, the recipe text with its length, the frame count,
 * a checksum and the raw samples; Load reads the same fields in the same order, so the two must
 * change together. Both build the path with FileName, from the clip's name and a hash of the
 * recipe text.
 */
#include "engine/audio/clip_file_cache.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/synth.h"
#include "engine/content/json_writer.h"
#include "engine/platform/byte_fields.h"
#include "engine/platform/file_store.h"

namespace engine::audio {
namespace {

constexpr char kMagic[8] = {'F', 'S', 'C', 'L', 'I', 'P', '\x01', '\n'};
constexpr std::string_view kFolder = "sound-cache/";

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Over the samples' bits, eight bytes at a time (a torn or altered file shows here).
std::uint64_t Checksum(const float* samples, std::size_t count) {
  // Mixing in the count makes clips of different lengths start from different values, even when
  // their samples are all zero.
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ count;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &samples[i], sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
    // The multiplication carries changes only towards higher bits; this shift brings them back
    // down.
    h ^= h >> 29;
  }
  return h;
}

using binary::Put;

// Reads the file front to back; any read past its end fails the whole read.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    return binary::Get(bytes_, at_, value);
  }
  bool Take(std::size_t count, std::string_view& out) {
    // Comparing with what is left, instead of adding count to at_, cannot overflow however large a
    // count the file claims.
    if (bytes_.size() - at_ < count)
      return false;
    out = bytes_.substr(at_, count);
    at_ += count;
    return true;
  }
  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string ClipFileCache::RecipeText(const SoundRecipe& recipe) {
  SoundRecipe copy = recipe;
  return ToJson(copy);
}

std::string ClipFileCache::FileName(std::string_view name, std::string_view recipeText) {
  // The hash is padded to 16 hex digits, so 0x1f ends the name as 000000000000001f.
  return fmt::format("{}{}-{:016x}.clip", kFolder, FileStore::PlainFileName(name, "clip"),
                     Hash(recipeText));
}

std::shared_ptr<const AudioClip> ClipFileCache::Load(std::string_view name,
                                                     std::string_view recipeText) const {
  const FileRead read = files_.ReadText(FileName(name, recipeText), kMaxFileBytes);
  if (!read)
    return nullptr;
  Reader in(read.text);
  std::string_view magic;
  std::uint32_t version = 0;
  std::uint32_t textBytes = 0;
  std::string_view text;
  std::uint64_t frames = 0;
  std::uint64_t checksum = 0;
  // Short-circuiting matters: each field is used only after its own read succeeded. The full text
  // is compared because two recipes could share a hash, and so a file name.
  if (!in.Take(sizeof kMagic, magic) || magic != std::string_view(kMagic, sizeof kMagic) ||
      !in.Get(version) || version != kSynthesizerVersion || !in.Get(textBytes) ||
      !in.Take(textBytes, text) || text != recipeText || !in.Get(frames) || !in.Get(checksum) ||
      in.left() != frames * sizeof(float)) {
    return nullptr;
  }
  std::vector<float> samples(static_cast<std::size_t>(frames));
  // Only samples are left unread here, so size minus left() is where they start.
  if (frames > 0) {
    std::memcpy(samples.data(), read.text.data() + (read.text.size() - in.left()), in.left());
  }
  if (Checksum(samples.data(), samples.size()) != checksum)
    return nullptr;
  return std::make_shared<const AudioClip>(std::string(name), std::move(samples));
}

bool ClipFileCache::Store(const AudioClip& clip, std::string_view recipeText,
                          std::string* error) const {
  std::string bytes;
  // The 24 is the four fixed fields as Load reads them: 4 + 4 + 8 + 8 bytes.
  bytes.reserve(sizeof kMagic + 24 + recipeText.size() + clip.frames() * sizeof(float));
  bytes.append(kMagic, sizeof kMagic);
  Put(bytes, kSynthesizerVersion);
  Put(bytes, static_cast<std::uint32_t>(recipeText.size()));
  bytes.append(recipeText);
  Put(bytes, static_cast<std::uint64_t>(clip.frames()));
  Put(bytes, Checksum(clip.samples().data(), clip.frames()));
  bytes.append(reinterpret_cast<const char*>(clip.samples().data()), clip.frames() * sizeof(float));
  const std::string file = FileName(clip.name(), recipeText);
  // A cache file is not worth a sync: a torn one fails its checks and is made again.
  if (!files_.Remove(file, error))
    return false;
  // This appends, so the old file has to be gone first: leftover bytes would break the layout Load
  // expects.
  return files_.AppendText(file, bytes, error);
}

}  // namespace engine::audio
