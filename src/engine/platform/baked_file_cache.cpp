/*
 * Packs each entry as the magic bytes, a 32-bit key length, the key, a 64-bit payload length, a
 * 64-bit checksum and the payload. Store builds that image in memory and replaces the old file
 * with it; Load walks the same fields in the same order with one cursor and gives up at the first
 * mismatch. A change to the layout must therefore be made in both. The key comes from the same
 * helper on both sides, and an empty build id ends either call before any file is touched.
 */
#include "engine/platform/baked_file_cache.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

#include "engine/platform/byte_fields.h"
#include "engine/platform/file_store.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'F', 'S', 'B', 'A', 'K', 'E', '\x01', '\n'};
constexpr std::string_view kFolder = "baked-cache/";

// Over the bytes, eight at a time (a torn or altered file shows here).
std::uint64_t Checksum(std::string_view bytes) {
  // The length goes into the starting value, so even empty input has a defined checksum: the
  // constant itself.
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
  std::size_t i = 0;
  // Twenty bytes take two rounds of eight here, and the last four go through the byte loop below.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    h = (h ^ word) * 0x100000001b3ull;
    // A multiplication carries bits only upwards; this folds the high bits back into the low ones
    // before the next round.
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) {
    h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  return h;
}

using binary::Get;
using binary::Put;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The GNU build id note of the main program (the first object dl_iterate_phdr reports).
int ReadBuildId(dl_phdr_info* info, std::size_t /*size*/, void* out) {
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_NOTE)
      continue;
    // Header addresses are relative to where the program was loaded, so the load address is added
    // first.
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
    const unsigned char* end = at + header.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      // Copied out because the bytes in the segment need not be aligned for the note's type.
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      // Name and description are each padded to four bytes: a name of 5 bytes occupies 8, one of 4
      // stays at 4.
      const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
      // A note that claims to run past its segment ends the walk of that segment only; later
      // headers are still tried.
      if (next > end)
        break;
      // The length of 4 counts the terminating zero of "GNU", which the comparison covers too.
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (std::uint32_t b = 0; b < note.n_descsz; ++b) {
          id.push_back(kHex[desc[b] >> 4]);
          id.push_back(kHex[desc[b] & 15]);
        }
        // A nonzero result stops dl_iterate_phdr, so no shared library's id is appended.
        return 1;
      }
      at = next;
    }
  }
  return 1;  // only the main program counts
}
#endif

}  // namespace

const std::string& ProgramBuildId() {
  // Runs once, at the first call; later calls return the same string, which stays valid for
  // callers holding the reference.
  static const std::string id = [] {
    std::string out;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(ReadBuildId, &out);
#endif
    return out;
  }();
  return id;
}

std::uint64_t BakedHash(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // Without the cast, a char above 127 would be sign-extended where char is signed, and the hash
    // would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

BakedFileCache::BakedFileCache(FileStore& files, std::string buildId)
    : files_(files), buildId_(std::move(buildId)) {}

std::string BakedFileCache::FileName(std::string_view name) {
  return std::string(kFolder) + FileStore::PlainFileName(name, "entry") + ".bin";
}

std::string BakedFileCache::Key(std::string_view recipe) const {
  // Id "ab12" and recipe "size 32" give "build ab12", a newline, then "size 32".
  std::string key = "build ";
  key += buildId_;
  key += '\n';
  key += recipe;
  return key;
}

std::optional<std::string> BakedFileCache::Load(std::string_view name,
                                                std::string_view recipe) const {
  if (buildId_.empty())
    return std::nullopt;
  const FileRead read = files_.ReadText(FileName(name), kMaxFileBytes);
  if (!read)
    return std::nullopt;
  const std::string_view bytes = read.text;
  const std::string key = Key(recipe);
  std::size_t at = 0;
  std::uint32_t keyBytes = 0;
  std::uint64_t payloadBytes = 0;
  std::uint64_t checksum = 0;
  if (bytes.size() < sizeof kMagic ||
      bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
    return std::nullopt;
  at = sizeof kMagic;
  // Get leaves the cursor within the bytes, so the subtraction cannot wrap, and a huge stored
  // length fails here before it is used.
  if (!Get(bytes, at, keyBytes) || bytes.size() - at < keyBytes ||
      bytes.substr(at, keyBytes) != key)
    return std::nullopt;
  at += keyBytes;
  // The payload must fill the rest exactly: a file cut short and one with extra bytes at the end
  // both miss.
  if (!Get(bytes, at, payloadBytes) || !Get(bytes, at, checksum) ||
      bytes.size() - at != payloadBytes)
    return std::nullopt;
  const std::string_view payload = bytes.substr(at);
  if (Checksum(payload) != checksum)
    return std::nullopt;
  // The view points into the text read above, which goes away on return, hence the copy.
  return std::string(payload);
}

bool BakedFileCache::Store(std::string_view name, std::string_view recipe, std::string_view bytes,
                           std::string* error) const {
  // A cache that is turned off counts as success, so the caller sees no write error.
  if (buildId_.empty())
    return true;
  const std::string key = Key(recipe);
  std::string out;
  // The 4 is the key length and the 16 the payload length plus checksum: a 20-byte key and 1000
  // bytes of payload make 1048.
  out.reserve(sizeof kMagic + 4 + key.size() + 16 + bytes.size());
  out.append(kMagic, sizeof kMagic);
  // The cast fixes the field's width at the four bytes Load reads back; a plain size_t would take
  // eight on a 64-bit system.
  Put(out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  Put(out, static_cast<std::uint64_t>(bytes.size()));
  Put(out, Checksum(bytes));
  out.append(bytes);
  const std::string file = FileName(name);
  // Not worth a sync: a torn file fails its checks and is painted again.
  if (!files_.Remove(file, error))
    return false;
  return files_.AppendText(file, out, error);
}

}  // namespace engine
