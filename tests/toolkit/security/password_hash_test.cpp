// The password check of the debug panel: SHA-256, HMAC and PBKDF2 against their published
// test vectors, and the stored hash (round trip, tampering, a wrong or a missing file).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/file_store.h"
#include "support/temp_folder.h"
#include "toolkit/security/password_hash.h"
#include "toolkit/security/sha256.h"

namespace toolkit::security {
namespace {

// The two overloads cover the fixed-size digest and the variable-length PBKDF2 output, so both can
// be compared with the hexadecimal literals below.
std::string Hex(const Digest& d) {
  return ToHex(d.data(), d.size());
}
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  return ToHex(bytes.data(), bytes.size());
}

TEST(Sha256, MatchesTheFipsVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // The lengths reach different padding paths. The 56-byte message leaves no room for the end
  // marker and the 8-byte length in its 64-byte block, so padding spills into a second one. A
  // million bytes fill exactly 15625 blocks, so the padding gets a block of its own.
  const std::vector<Case> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(Sha256Of(c.message)), c.digest) << c.message.size() << " bytes";
}

TEST(Sha256, FedInPiecesGivesTheSameDigest) {
  const std::string message(200, 'x');
  Sha256 pieces;
  // Seven does not divide the 64-byte block: the tenth piece covers bytes 63 to 69 and straddles
  // the first boundary. The last piece has only 4 bytes, because substr stops at the end of the
  // message.
  for (std::size_t i = 0; i < message.size(); i += 7)
    pieces.Update(std::string_view(message).substr(i, 7));
  EXPECT_EQ(Hex(pieces.Finish()), Hex(Sha256Of(message)));
}

TEST(HmacSha256, MatchesRfc4231) {
  // This 20-byte key and the 4-byte one below are shorter than the 64-byte block, so HMAC pads
  // them with zeros.
  EXPECT_EQ(Hex(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(Hex(HmacSha256(std::string(131, '\xaa'),
                           "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Pbkdf2HmacSha256, MatchesThePublishedVectors) {
  // One iteration yields the first HMAC result alone; from two on, each further result is XORed
  // into the output, which the next two vectors check. A length of 32 bytes is exactly one output
  // block.
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("password", "salt", 1, 32)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("password", "salt", 2, 32)),
            "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("password", "salt", 4096, 32)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  // RFC 7914: two output blocks.
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("passwd", "salt", 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

TEST(ConstantTimeEquals, ComparesWholeStrings) {
  // The unequal pairs differ in the last byte, in the first byte and in length, so neither a
  // partial comparison nor one that ignores the size would pass.
  EXPECT_TRUE(ConstantTimeEquals({1, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(ConstantTimeEquals({1, 2, 3}, {1, 2, 4}));
  EXPECT_FALSE(ConstantTimeEquals({9, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(ConstantTimeEquals({1, 2}, {1, 2, 3}));
}

// Every hash created in these tests uses this count. The iterations are run again for each Matches
// call, so a larger count slows both steps.
constexpr std::uint32_t kFew = PasswordHash::kMinIterations;

TEST(PasswordHash, OnlyThePasswordMatchesAndSaltsDiffer) {
  const PasswordHash a = PasswordHash::Create("open sesame", kFew);
  const PasswordHash b = PasswordHash::Create("open sesame", kFew);
  EXPECT_TRUE(a.Matches("open sesame"));
  // Near misses: nothing at all, a trailing space, another letter case and a missing last letter.
  // The password is neither trimmed nor case-folded.
  for (const char* wrong : {"", "open sesame ", "Open sesame", "open sesam"})
    EXPECT_FALSE(a.Matches(wrong)) << wrong;
  EXPECT_EQ(a.salt().size(), PasswordHash::kSaltBytes);
  // Each Create call makes its own salt, so equal passwords give different hashes and can't be
  // recognised by comparing stored values.
  EXPECT_NE(a.salt(), b.salt());
  EXPECT_NE(a.hash(), b.hash());
}

TEST(PasswordHash, SurvivesItsTextAndTheTextHoldsNoPassword) {
  const PasswordHash hash = PasswordHash::Create("hunter2", kFew);
  const std::string text = hash.ToText();
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  std::string error;
  const auto back = PasswordHash::FromText(text, error);
  // Stops the test here when parsing failed, since the lines below dereference the result.
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->Matches("hunter2"));
  EXPECT_FALSE(back->Matches("hunter3"));
}

TEST(PasswordHash, RefusesTamperedTextNamingTheMember) {
  // Both are well formed: 32 hex digits are 16 bytes of salt and 64 are 32 bytes of hash. The rows
  // built from them each spoil one member, so the error can only be about that one.
  const std::string salt(32, 'a');
  const std::string hash(64, 'b');
  // The iteration count is inserted without quotes, so it reaches the parser as a JSON number.
  auto text = [&](const std::string& algorithm, const std::string& iterations, const std::string& s,
                  const std::string& h) {
    return "{\"algorithm\": \"" + algorithm + "\", \"iterations\": " + iterations +
           ", \"salt\": \"" + s + "\", \"hash\": \"" + h + "\"}";
  };
  struct Case {
    std::string text;
    const char* member;
  };
  // The count 99999999999 is above the 32-bit maximum of 4294967295 and must be refused, not
  // wrapped. "abc" has an odd number of digits, "aabb" is only two bytes, and the 'z' hash has the
  // right length but no hex digits. The last row shows that an unexpected member is named too.
  const std::vector<Case> cases = {
      {"not json", "JSON"},
      {text("SHA1", "2000", salt, hash), "algorithm"},
      {text("PBKDF2-HMAC-SHA256", "1", salt, hash), "iterations"},
      {text("PBKDF2-HMAC-SHA256", "-5", salt, hash), "iterations"},
      {text("PBKDF2-HMAC-SHA256", "99999999999", salt, hash), "iterations"},
      {text("PBKDF2-HMAC-SHA256", "2000", "abc", hash), "salt"},
      {text("PBKDF2-HMAC-SHA256", "2000", "aabb", hash), "salt"},
      {text("PBKDF2-HMAC-SHA256", "2000", salt, hash.substr(2)), "hash"},
      {text("PBKDF2-HMAC-SHA256", "2000", salt, std::string(64, 'z')), "hash"},
      {"{\"password\": \"x\"}", "password"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PasswordHash::FromText(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.member), std::string::npos) << error;
  }
}

TEST(PasswordHashFile, MissingIsNoHashAndBrokenSaysWhy) {
  fs_test::TempFolder folder;
  engine::FileStore files(folder.Str());
  std::string error;
  EXPECT_FALSE(ReadPasswordHash(files, "debug_password.json", error));
  // An empty error next to an empty result tells a caller that no password is stored; a file that
  // can't be used sets the error instead.
  EXPECT_TRUE(error.empty()) << error;

  // Valid JSON without the needed members, so the failure comes from the content and not from the
  // syntax.
  ASSERT_TRUE(files.WriteTextAtomic("debug_password.json", "{}", &error));
  EXPECT_FALSE(ReadPasswordHash(files, "debug_password.json", error));
  EXPECT_NE(error.find("debug_password.json"), std::string::npos) << error;

  // Writes over the broken file, so the read that follows also shows that the old content was
  // replaced.
  ASSERT_TRUE(
      WritePasswordHash(files, "debug_password.json", PasswordHash::Create("letmein", kFew), error))
      << error;
  const auto read = ReadPasswordHash(files, "debug_password.json", error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->Matches("letmein"));
}

}  // namespace
}  // namespace toolkit::security
