#pragma once
// SHA-256 (FIPS 180-4), HMAC-SHA256 (RFC 2104) and PBKDF2-HMAC-SHA256 (RFC 8018): what the
// debug panel's password check needs, and no more. Plain byte strings in and out; nothing
// here keeps a secret longer than a call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::security {

using Digest = std::array<std::uint8_t, 32>;

// A running SHA-256: Update any number of times, then Finish once.
class Sha256 {
 public:
  Sha256();
  void Update(const std::uint8_t* data, std::size_t size);
  void Update(std::string_view data) {
    Update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  }
  [[nodiscard]] Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t totalBytes_ = 0;
};

[[nodiscard]] Digest Sha256Of(std::string_view data);
[[nodiscard]] Digest HmacSha256(std::string_view key, std::string_view message);
// `length` bytes derived from `password` and `salt` over `iterations` rounds (at least 1).
[[nodiscard]] std::vector<std::uint8_t> Pbkdf2HmacSha256(std::string_view password,
                                                         std::string_view salt,
                                                         std::uint32_t iterations,
                                                         std::size_t length);

// Whether the two byte strings are equal, in a time that depends on their lengths only.
[[nodiscard]] bool ConstantTimeEquals(const std::vector<std::uint8_t>& a,
                                      const std::vector<std::uint8_t>& b);

// Lower-case hexadecimal, and back (nullopt-like: false for odd lengths or other characters).
[[nodiscard]] std::string ToHex(const std::uint8_t* data, std::size_t size);
[[nodiscard]] bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out);

}  // namespace toolkit::security
