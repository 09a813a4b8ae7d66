/*
 * Checks the ciphers, the MD5 digest and the Unicode conversions, by known results, by round trips
 * and by input they must refuse. The digest is tested both in one call and in parts, where blocks
 * are fed in, a final block closes the input and only then may the hash be read. Refusals differ
 * by function: some throw, while others return an empty value.
 */
#include "foundation/crypto/ciphers.h"

#include <sstream>

#include "foundation/crypto/md5.h"
#include "foundation/crypto/tea.h"
#include "foundation/utility/unicode.h"
#include "support/engine_test.h"

namespace {

using DravoUtils::AESEncryption;
using DravoUtils::TeaEncryption;

class Ciphers : public EngineTest {};

// The expected values come from the openssl command, with keys derived by hand from "Config/Ciphers".
TEST_F(Ciphers, MatchAnIndependentImplementation) {
  EXPECT_EQ(AESEncryption::Encrypt("_TYPE_INT__MK_UserInfo__Level"),
            "c+6SsMeAJfHeT1LZnjQ5iS9v1mi1qMdohCHQTUhCijA=");
  EXPECT_EQ(ToBase64(MK_LuaScriptCrypto::Encrypt(AsBytes("ID,Name"))), "YmBvr8NGhRE=");
  EXPECT_EQ(EncryptUtility::EncryptText("buttons"), "Kgyo8Ru2q1QqJCbKVfupvg==");
}

TEST_F(Ciphers, DecipherWhatTheyEncipher) {
  const TeaEncryption::Key key{1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Covers lengths 0 to 19, across the edges of 8- and 16-byte blocks. The added characters start
  // with a zero byte and later exceed 127, so text handled as a C string or as plain ASCII would
  // not survive.
  for (std::string text; text.size() < 20; text += static_cast<char>(text.size() * 37)) {
    EXPECT_EQ(AESEncryption::Decrypt(AESEncryption::Encrypt(text)), text);
    EXPECT_EQ(AsText(MK_LuaScriptCrypto::Decrypt(MK_LuaScriptCrypto::Encrypt(AsBytes(text)))), text);
    EXPECT_EQ(EncryptUtility::DecryptText(EncryptUtility::EncryptText(text)), text);
    Bytes tea = TeaEncryption::Encrypt(AsBytes(text), key);
    // Ten bytes are added and the sum rounded up to a multiple of 8: 6 bytes of text give 16, and
    // 7 give 24.
    EXPECT_EQ(tea.size(), (text.size() + 17) / 8 * 8);
    EXPECT_EQ(AsText(TeaEncryption::Decrypt(tea, key).value()), text);
    // One flipped bit must make deciphering return nothing rather than altered text.
    tea.front() ^= 1;
    EXPECT_FALSE(TeaEncryption::Decrypt(tea, key));
  }
}

TEST_F(Ciphers, RefuseGarbage) {
  // Some entries are not Base64 at all; "AAAA" is, but holds 3 bytes, less than one AES block.
  for (const char* text :
       {"", "abc", "====", "a=b=", "AAA=AAAA", "!!!!", "    ", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
    EXPECT_THROW(AESEncryption::Decrypt(text), CryptoError) << text;
  }
  EXPECT_EQ(StringUtil::Base64ToCommonString("YQ=x"), "");
}

TEST(Md5, MatchesTheSuiteOfRfc1321) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  // One object serves all the cases, so each ComputeHash must start afresh and leave nothing
  // behind for the next.
  MD5 reused;
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(MD5::GetMd5String(text), digest);
    EXPECT_EQ(DigestUtility::MD5(AsBytes(text)), digest);
    std::istringstream stream(text);
    EXPECT_EQ(ToHex(reused.ComputeHash(stream)), digest);
  }
  // Feeds only "ab", from offset 1. The hash cannot be read before the final block, and the
  // refused range after it must leave the state alone, so that adding "c" gives the digest of
  // "abc".
  reused.TransformBlock(AsBytes("xab"), 1, 2);
  EXPECT_THROW(reused.Hash(), std::logic_error);
  EXPECT_THROW(reused.TransformBlock(AsBytes("c"), 1, 1), std::invalid_argument);
  reused.TransformFinalBlock(AsBytes("c"), 0, 1);
  EXPECT_EQ(ToHex(reused.Hash()), cases[1].second);
}

TEST(Md5, TakesItsInputInPartsAndRefusesARangeByTheArgumentsName) {
  const std::string text(1000, 'q');
  MD5 digest = MD5::Create();
  std::array<uint8_t, 3> copied{};
  EXPECT_EQ(digest.TransformBlock(AsBytes(text), 0, 3, copied, 0), 3);
  EXPECT_EQ(AsText(copied), "qqq");
  // Parts of 61 bytes keep shifting against MD5's 64-byte blocks, so input has to be carried over
  // between calls; the last part has just 11 bytes, up to 990.
  for (int at = 3; at < 990; at += 61) digest.TransformBlock(AsBytes(text), at, std::min(61, 990 - at));
  EXPECT_EQ(AsText(digest.TransformFinalBlock(AsBytes(text), 990, 10)), std::string(10, 'q'));
  EXPECT_EQ(ToHex(digest.Hash()), MD5::GetMd5String(text));

  // Returns the message of the exception, which is the name of the refused argument, or "nothing"
  // if the call went through.
  const auto refusal = [&](auto call) {
    try {
      call();
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("nothing");
  };
  EXPECT_EQ(refusal([&] { digest.TransformBlock(AsBytes("ab"), 3, 0); }), "inputOffset");
  EXPECT_EQ(refusal([&] { digest.TransformBlock(AsBytes("ab"), 1, 2); }), "inputCount");
  // The input range is valid here, but 2 bytes do not fit at offset 2 of a 3-byte output, and that
  // is reported as a fault of the count. Offset 4 in the next check lies outside the output, so
  // there the offset is named.
  EXPECT_EQ(refusal([&] { digest.TransformBlock(AsBytes("ab"), 0, 2, copied, 2); }), "inputCount");
  EXPECT_EQ(refusal([&] { digest.TransformBlock(AsBytes("ab"), 0, 2, copied, 4); }), "outputOffset");
  EXPECT_EQ(refusal([&] { digest.ComputeHash(AsBytes("ab"), -1, 1); }), "inputOffset");
  EXPECT_EQ(refusal([] { MD5::Create("SHA1"); }), "hashName");
  EXPECT_EQ(ToHex(digest.Hash()), MD5::GetMd5String(text)) << "a refused part changes nothing";
}

TEST(Unicode, EachBrokenSequenceIsOneReplacementCharacter) {
  // A cut-off sequence counts once however many of its bytes are present, which gives three marks
  // before the b. After it, the stray 80 is one, and ED A0 is two, since A0 may not follow ED. The
  // literal is split because the b would otherwise be read as part of the hex escape.
  EXPECT_EQ(ToUtf16("\xF1\x80\x80\xE1\x80\xC2"
                    "b\x80\xED\xA0"),
            u"\uFFFD\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD");
  // Characters of two, three and four bytes; the last needs a surrogate pair in UTF-16.
  EXPECT_EQ(ToUtf8(ToUtf16("é€🧵")), "é€🧵");
}

}  // namespace
