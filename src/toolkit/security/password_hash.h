#pragma once
// PasswordHash: a salted, slow hash of a password (PBKDF2-HMAC-SHA256), so that a password
// can be a setting of a build or a device without ever being stored, shown or compiled in.
// Only the hash is kept; a candidate is hashed the same way and compared in constant time.
//
// Stored as one small JSON text:
//   {"algorithm": "PBKDF2-HMAC-SHA256", "iterations": 200000,
//    "salt": "<32 hex digits>", "hash": "<64 hex digits>"}
// A text that is not exactly this (another algorithm, an iteration count outside
// [kMinIterations, kMaxIterations], a salt under 8 bytes, a hash that is not 32 bytes) is
// refused with a message naming the member; the caller then stays locked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FileStore;
}

namespace toolkit::security {

class PasswordHash {
 public:
  static constexpr std::string_view kAlgorithm = "PBKDF2-HMAC-SHA256";
  static constexpr std::uint32_t kDefaultIterations = 200'000;
  // Bounds of a stored count: a tampered file can neither make the check trivial nor
  // freeze the game for minutes on one try.
  static constexpr std::uint32_t kMinIterations = 1'000;
  static constexpr std::uint32_t kMaxIterations = 5'000'000;
  static constexpr std::size_t kSaltBytes = 16;
  static constexpr std::size_t kMinSaltBytes = 8;
  static constexpr std::size_t kHashBytes = 32;

  // Hashes `password` with a fresh random salt from the system's random device.
  static PasswordHash Create(std::string_view password,
                             std::uint32_t iterations = kDefaultIterations);
  // Hashes with the given salt (tests, and re-checking a stored hash).
  static PasswordHash Create(std::string_view password, std::vector<std::uint8_t> salt,
                             std::uint32_t iterations);

  // Whether `candidate` is the password; the comparison takes the same time wherever the
  // hashes differ.
  [[nodiscard]] bool Matches(std::string_view candidate) const;

  [[nodiscard]] std::string ToText() const;
  // The hash stored in `text`; nullopt with what is wrong in `error`.
  static std::optional<PasswordHash> FromText(std::string_view text, std::string& error);

  [[nodiscard]] std::uint32_t iterations() const { return iterations_; }
  [[nodiscard]] const std::vector<std::uint8_t>& salt() const { return salt_; }
  [[nodiscard]] const std::vector<std::uint8_t>& hash() const { return hash_; }

 private:
  std::uint32_t iterations_ = kDefaultIterations;
  std::vector<std::uint8_t> salt_;
  std::vector<std::uint8_t> hash_;
};

// The hash kept in the data folder under `name`: nullopt when there is none (empty `error`)
// or when the file cannot be read or is not a hash (what is wrong in `error`).
std::optional<PasswordHash> ReadPasswordHash(const engine::FileStore& files, std::string_view name,
                                             std::string& error);
// Replaces the file `name` with `hash` (atomically); false with the reason in `error`.
bool WritePasswordHash(engine::FileStore& files, std::string_view name, const PasswordHash& hash,
                       std::string& error);

}  // namespace toolkit::security
