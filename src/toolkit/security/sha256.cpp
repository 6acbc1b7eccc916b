/*
 * Hashes bytes with SHA-256 and builds HMAC, PBKDF2 and a few byte helpers on top. Update gathers
 * input into 64-byte blocks and Compress folds each full block into the running state; Finish pads
 * through Update and writes the state out as the digest. HmacKeys holds a password's two padded
 * key blocks, and Pbkdf2HmacSha256 calls its Mac once per round.
 */
#include "toolkit/security/sha256.h"

#include <algorithm>

namespace toolkit::security {

namespace {

// One word for each round of Compress, fixed by the standard. Changing any of them changes the
// digests, and stored password hashes would stop matching.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be from 1 to 31: 0 would shift left by the full 32 bits, which is undefined.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

constexpr std::size_t kBlock = 64;

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Reads exactly 64 bytes from block and updates state_ in place.
void Sha256::Compress(const std::uint8_t* block) {
  std::array<std::uint32_t, 64> w{};
  for (std::size_t i = 0; i < 16; ++i) {
    // Words are read with the first byte highest, whatever the machine's byte order: 61 62 63 80
    // becomes 0x61626380.
    w[i] = (static_cast<std::uint32_t>(block[i * 4]) << 24) |
           (static_cast<std::uint32_t>(block[i * 4 + 1]) << 16) |
           (static_cast<std::uint32_t>(block[i * 4 + 2]) << 8) |
           static_cast<std::uint32_t>(block[i * 4 + 3]);
  }
  // The other 48 words are each mixed from four earlier ones, so they must be filled in rising
  // order.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
    const std::uint32_t choose = (e & f) ^ (~e & g);
    const std::uint32_t t1 = h + s1 + choose + kRoundConstants[i] + w[i];
    const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t t2 = s0 + majority;
    // The variables move down one place, last first, so each is copied before it is overwritten; e
    // needs the old d, and so is set before d changes.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The result is added to the old state rather than replacing it, which chains each block to
  // those before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

void Sha256::Update(const std::uint8_t* data, std::size_t size) {
  // Padding bytes pass through here and are counted too, so Finish must read the total before it
  // pads.
  totalBytes_ += size;
  while (size > 0) {
    // With an empty buffer, 100 bytes are taken as 64, which are compressed, and then 36, which
    // stay buffered.
    const std::size_t take = std::min(size, kBlock - buffered_);
    std::copy_n(data, take, buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_));
    buffered_ += take;
    data += take;
    size -= take;
    // A full buffer is emptied at once, so buffered_ is below 64 on return and the next take is at
    // least 1.
    if (buffered_ == kBlock) {
      Compress(buffer_.data());
      buffered_ = 0;
    }
  }
}

Digest Sha256::Finish() {
  // The length in bits of the message alone, taken before the padding below adds to totalBytes_.
  const std::uint64_t bits = totalBytes_ * 8;
  const std::uint8_t one = 0x80;
  Update(&one, 1);
  const std::uint8_t zero = 0;
  // Zeros run up to byte 56, leaving 8 for the length. A 3-byte message gets 0x80 and 52 zeros;
  // with 56 bytes buffered, the 0x80 makes 57, so 7 zeros close that block and 56 more start
  // another.
  while (buffered_ != kBlock - 8)
    Update(&zero, 1);
  std::array<std::uint8_t, 8> length{};
  for (int i = 0; i < 8; ++i)
    length[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  // These 8 bytes, highest first, complete the block and so trigger the last Compress; state_ is
  // final only after this call.
  Update(length.data(), length.size());
  Digest out{};
  for (std::size_t i = 0; i < 8; ++i) {
    out[i * 4] = static_cast<std::uint8_t>(state_[i] >> 24);
    out[i * 4 + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
    out[i * 4 + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
    out[i * 4 + 3] = static_cast<std::uint8_t>(state_[i]);
  }
  return out;
}

Digest Sha256Of(std::string_view data) {
  Sha256 hash;
  hash.Update(data);
  return hash.Finish();
}

namespace {

// The two padded keys of HMAC, prepared once per password so that PBKDF2's rounds only
// hash the message.
struct HmacKeys {
  std::array<std::uint8_t, kBlock> inner{};
  std::array<std::uint8_t, kBlock> outer{};

  explicit HmacKeys(std::string_view key) {
    std::array<std::uint8_t, kBlock> block{};
    // A key over 64 bytes is replaced by its 32-byte digest; a shorter one is used as it is, and
    // the rest of the block stays zero.
    if (key.size() > kBlock) {
      const Digest shortened = Sha256Of(key);
      std::copy(shortened.begin(), shortened.end(), block.begin());
    } else {
      std::transform(key.begin(), key.end(), block.begin(),
                     [](char c) { return static_cast<std::uint8_t>(c); });
    }
    for (std::size_t i = 0; i < kBlock; ++i) {
      inner[i] = static_cast<std::uint8_t>(block[i] ^ 0x36);
      outer[i] = static_cast<std::uint8_t>(block[i] ^ 0x5c);
    }
  }

  // Each call starts two new hashers and leaves the key blocks unchanged, so one HmacKeys serves
  // any number of messages.
  [[nodiscard]] Digest Mac(const std::uint8_t* message, std::size_t size) const {
    Sha256 in;
    in.Update(inner.data(), inner.size());
    in.Update(message, size);
    const Digest innerDigest = in.Finish();
    Sha256 out;
    out.Update(outer.data(), outer.size());
    out.Update(innerDigest.data(), innerDigest.size());
    return out.Finish();
  }
};

}  // namespace

Digest HmacSha256(std::string_view key, std::string_view message) {
  return HmacKeys(key).Mac(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
}

std::vector<std::uint8_t> Pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length) {
  const HmacKeys keys(password);
  // A count of 0 is treated as 1, since the first Mac below is always done.
  iterations = std::max<std::uint32_t>(iterations, 1);
  std::vector<std::uint8_t> derived;
  derived.reserve(length);
  std::vector<std::uint8_t> first(salt.begin(), salt.end());
  // Four bytes after the salt hold the block number, highest byte first, starting at 1.
  first.resize(salt.size() + 4);
  for (std::uint32_t blockIndex = 1; derived.size() < length; ++blockIndex) {
    for (int i = 0; i < 4; ++i)
      first[salt.size() + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(blockIndex >> (24 - 8 * i));
    Digest u = keys.Mac(first.data(), first.size());
    Digest t = u;
    // Starts at 1 because u already holds the first round; each later round hashes the previous u
    // and is XORed into t.
    for (std::uint32_t round = 1; round < iterations; ++round) {
      u = keys.Mac(u.data(), u.size());
      for (std::size_t i = 0; i < t.size(); ++i)
        t[i] ^= u[i];
    }
    // Each block gives up to 32 bytes: a length of 40 takes 32 from the first and 8 from the
    // second.
    const std::size_t take = std::min(t.size(), length - derived.size());
    derived.insert(derived.end(), t.begin(), t.begin() + static_cast<std::ptrdiff_t>(take));
  }
  return derived;
}

bool ConstantTimeEquals(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size())
    return false;
  // Collects the differing bits of every pair, so it ends at 0 only when all bytes match.
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference = static_cast<std::uint8_t>(difference | (a[i] ^ b[i]));
  // Read through a volatile so the compiler cannot end the loop at the first difference.
  const volatile std::uint8_t result = difference;
  return result == 0;
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: 0xaf gives "af".
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0f];
  }
  return out;
}

bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out) {
  if (hex.size() % 2 != 0)
    return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  // Decoded into a local list, so out is untouched when a bad digit turns up halfway.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = nibble(hex[i]);
    const int low = nibble(hex[i + 1]);
    if (high < 0 || low < 0)
      return false;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  out = std::move(bytes);
  return true;
}

}  // namespace toolkit::security
