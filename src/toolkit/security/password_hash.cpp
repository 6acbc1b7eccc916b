/*
 * Derives salted password hashes, checks candidates against them, and moves them to and from a
 * small JSON file. Creating draws a salt and passes it to the overload that does the derivation;
 * matching repeats that derivation with the stored salt and count. Writing goes through ToText and
 * reading through FromText, which checks each member before it returns a value.
 */
#include "toolkit/security/password_hash.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/platform/file_store.h"
#include "toolkit/security/sha256.h"

namespace toolkit::security {

namespace {
// Far above any hash text: a bigger file is not one.
constexpr std::size_t kMaxFileBytes = 4096;
}  // namespace

PasswordHash PasswordHash::Create(std::string_view password, std::uint32_t iterations) {
  std::random_device device;
  std::vector<std::uint8_t> salt(kSaltBytes);
  // Only the low 8 bits of each draw are kept, so 16 salt bytes take 16 draws.
  for (std::uint8_t& byte : salt)
    byte = static_cast<std::uint8_t>(device() & 0xff);
  return Create(password, std::move(salt), iterations);
}

PasswordHash PasswordHash::Create(std::string_view password, std::vector<std::uint8_t> salt,
                                  std::uint32_t iterations) {
  PasswordHash out;
  // Count and salt are kept as given; the bounds are applied in FromText, so a count under 1000
  // hashes here but its text is refused on reading.
  out.iterations_ = iterations;
  out.salt_ = std::move(salt);
  // The derivation takes its salt as a string view; zero bytes survive the copy because the length
  // goes with it.
  const std::string saltText(out.salt_.begin(), out.salt_.end());
  out.hash_ = Pbkdf2HmacSha256(password, saltText, iterations, kHashBytes);
  return out;
}

bool PasswordHash::Matches(std::string_view candidate) const {
  const std::string saltText(salt_.begin(), salt_.end());
  // Uses the stored count, not the default, so hashes made with another count still match.
  return ConstantTimeEquals(Pbkdf2HmacSha256(candidate, saltText, iterations_, kHashBytes), hash_);
}

std::string PasswordHash::ToText() const {
  // The ordered variant writes members in the order they are added; the plain one would sort them
  // by name.
  nlohmann::ordered_json json;
  json["algorithm"] = kAlgorithm;
  json["iterations"] = iterations_;
  json["salt"] = ToHex(salt_.data(), salt_.size());
  json["hash"] = ToHex(hash_.data(), hash_.size());
  return json.dump(1) + "\n";
}

std::optional<PasswordHash> PasswordHash::FromText(std::string_view text, std::string& error) {
  // With exceptions off, broken text parses to a discarded value, which is not an object, so the
  // next check catches it too.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "algorithm" && key != "iterations" && key != "salt" && key != "hash") {
      error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  const auto algorithm = json.find("algorithm");
  if (algorithm == json.end() || !algorithm->is_string() ||
      algorithm->get<std::string>() != kAlgorithm) {
    error = "\"algorithm\" must be \"" + std::string(kAlgorithm) + "\"";
    return std::nullopt;
  }
  const auto iterations = json.find("iterations");
  // The range is checked on 64 bits before narrowing: 4294968296 would otherwise wrap to 1000 and
  // pass. Negative and fractional numbers fail the unsigned test.
  if (iterations == json.end() || !iterations->is_number_unsigned() ||
      iterations->get<std::uint64_t>() < kMinIterations ||
      iterations->get<std::uint64_t>() > kMaxIterations) {
    error = "\"iterations\" must be a whole number in [" + std::to_string(kMinIterations) + ", " +
            std::to_string(kMaxIterations) + "]";
    return std::nullopt;
  }
  PasswordHash out;
  out.iterations_ = iterations->get<std::uint32_t>();
  const auto salt = json.find("salt");
  if (salt == json.end() || !salt->is_string() || !FromHex(salt->get<std::string>(), out.salt_) ||
      out.salt_.size() < kMinSaltBytes) {
    error = "\"salt\" must be at least " + std::to_string(kMinSaltBytes) + " bytes in hexadecimal";
    return std::nullopt;
  }
  const auto hash = json.find("hash");
  // The size is that of the decoded bytes, so 32 means 64 digits.
  if (hash == json.end() || !hash->is_string() || !FromHex(hash->get<std::string>(), out.hash_) ||
      out.hash_.size() != kHashBytes) {
    error = "\"hash\" must be " + std::to_string(kHashBytes) + " bytes in hexadecimal";
    return std::nullopt;
  }
  return out;
}

std::optional<PasswordHash> ReadPasswordHash(const engine::FileStore& files, std::string_view name,
                                             std::string& error) {
  // Cleared first because an empty error is how the caller tells a missing file from a failed
  // read.
  error.clear();
  const engine::FileRead read = files.ReadText(name, kMaxFileBytes);
  if (read.status == engine::FileRead::Status::Missing)
    return std::nullopt;
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  std::string problem;
  std::optional<PasswordHash> hash = PasswordHash::FromText(read.text, problem);
  if (!hash)
    error = files.Folder() + "/" + std::string(name) + ": " + problem;
  return hash;
}

bool WritePasswordHash(engine::FileStore& files, std::string_view name, const PasswordHash& hash,
                       std::string& error) {
  return files.WriteTextAtomic(name, hash.ToText(), &error);
}

}  // namespace toolkit::security
