// AES of the encryption helpers against NIST SP 800-38A and the openssl command line.
#include <gtest/gtest.h>

#include "core/crypto/aes_helper.h"
#include "core/crypto/asset_aes.h"
#include "core/crypto/encryption_helper.h"
#include "core/crypto/primitives.h"
#include "support/command_line.h"
#include "support/log_capture.h"

using Dovka::Zenk::Framework::Encrypt::AesHelper;
using namespace core::crypto;
using testsupport::HexOf;
using testsupport::RunCommand;
using testsupport::ScratchDir;
using testsupport::ShellQuote;

namespace {

// Turns each pair of hex digits into one byte, so "6bc1" becomes the two bytes 0x6b and 0xc1. An
// odd last digit is dropped, and a pair that does not start with a hex digit makes std::stoi
// throw.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// NIST SP 800-38A, appendix F: the four-block plaintext shared by every example.
const std::string kNistPlain = Unhex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// The first byte is zero, so this has to travel as a std::string with its length; as a C string it
// would end at once.
const std::string kNistIv = Unhex("000102030405060708090a0b0c0d0e0f");

// Key and cipher are hex text. The key's length picks the AES variant: 32, 48 or 64 digits are 16,
// 24 or 32 bytes. The cipher holds the four blocks of the standard without a padding block.
struct NistCase {
  const char* name;
  AesMode mode;
  const char* key;
  const char* cipher;
};

const NistCase kNist[] = {
    {"F.1.1 ECB-AES128", AesMode::Ecb, "2b7e151628aed2a6abf7158809cf4f3c",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"F.1.5 ECB-AES256", AesMode::Ecb, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
    {"F.2.1 CBC-AES128", AesMode::Cbc, "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"F.2.3 CBC-AES192", AesMode::Cbc, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
    {"F.2.5 CBC-AES256", AesMode::Cbc, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

}  // namespace

// CBC cases go both ways through EncryptionHelper. ECB cases are encrypted with the primitive and
// decrypted with the asset helper, which wants its input as Base64.
TEST(Aes, MatchesNistVectorsWithPkcs7TailAndDecryptsBack) {
  for (const auto& c : kNist) {
    SCOPED_TRACE(c.name);
    std::string key = Unhex(c.key);
    core::Bytes cipher;
    if (c.mode == AesMode::Cbc) {
      // The byte-array helper takes key and IV as texts whose bytes are the raw values.
      cipher = EncryptionHelper::Instance().AesEncryptBytes(core::ToBytes(kNistPlain), key, kNistIv);
    } else {
      cipher = AesEncrypt(AesMode::Ecb, core::ToBytes(key), {}, core::ToBytes(kNistPlain));
    }
    // PKCS #7 adds a whole block after a plaintext of whole blocks.
    ASSERT_EQ(cipher.size(), 80u);
    // Only the first 64 of the 80 bytes are compared, because the published examples carry no
    // padding. The padding block comes last and does not change the blocks before it.
    EXPECT_EQ(HexOf(core::ToText(cipher).substr(0, 64)), c.cipher);
    if (c.mode == AesMode::Cbc) {
      EXPECT_EQ(core::ToText(EncryptionHelper::Instance().AesDecryptBytes(cipher, key, kNistIv)), kNistPlain);
    } else {
      EXPECT_EQ(Trelm::AssetFramework::AES::Decrypt(Base64Encode(cipher), key), kNistPlain);
    }
  }
}

TEST(Aes, TextEncryptionCarriesFreshIvAndWholeBlocks) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  // The lengths cover the edges of the padding: nothing, less than a block, exactly one block, and
  // multi-byte characters, where size counts bytes and not characters.
  for (const std::string text : {"", "a", "exactly sixteen!", "Rp 12.000 — 中文 😀"}) {
    SCOPED_TRACE(text);
    std::string a = AesHelper::AesEncryptText(text, key);
    std::string b = AesHelper::AesEncrypt(text, key);
    // Each call draws its own IV, so the same text and key must give different results.
    EXPECT_NE(a, b);
    auto raw = Base64Decode(a);
    ASSERT_TRUE(raw);
    // Room for the IV and at least one block; it also keeps the unsigned subtractions of 16 below
    // from wrapping round.
    ASSERT_GE(raw->size(), 32u);
    EXPECT_EQ((raw->size() - 16) % 16, 0u);
    // Padding always adds at least one byte: 0 or 1 bytes of text give 16 bytes of cipher text,
    // and 16 give 32.
    EXPECT_EQ(raw->size() - 16, (text.size() / 16 + 1) * 16);
    // Decrypts crosswise: the output of AesEncryptText goes to AesDecrypt and that of AesEncrypt
    // to AesDecryptText, so both pairs must keep one format.
    EXPECT_EQ(AesHelper::AesDecrypt(a, key), text);
    EXPECT_EQ(AesHelper::AesDecryptText(b, key), text);
  }
}

TEST(Aes, TextEncryptionInteroperatesWithOpenssl) {
  ScratchDir dir;
  // A key made the way encrypted requests make them: its 32 ASCII characters are the key.
  const std::string key = EncryptionHelper::Instance().GenerateAesKey();
  ASSERT_EQ(key.size(), 32u);
  // The key is also valid Base64, 32 characters for 24 bytes. Decoding it before use would select
  // AES-192 and break the match with aes-256-cbc below.
  ASSERT_EQ(Base64Decode(key)->size(), 24u);
  const std::string text = R"({"token":"abc","amount":12345,"name":"Budi 中文"})";

  // Ours -> openssl.
  auto raw = *Base64Decode(AesHelper::AesEncryptText(text, key));
  // The decoded text is the 16-byte IV followed by the cipher text. openssl takes the IV as an
  // argument, so the two are split here.
  std::string iv = core::ToText(raw).substr(0, 16);
  dir.Write("c.bin", core::ToText(raw).substr(16));
  // With -K and -iv openssl uses the raw key and neither expects nor writes a salt header, so its
  // files hold cipher text alone.
  auto dec = RunCommand("openssl enc -d -aes-256-cbc -K " + HexOf(key) + " -iv " + HexOf(iv) + " -in " +
                        ShellQuote(dir.File("c.bin")));
  ASSERT_EQ(dec.exitCode, 0);
  EXPECT_EQ(dec.output, text);

  // openssl -> ours: IV in front, Base64.
  dir.Write("p.txt", text);
  const std::string iv2 = "fedcba9876543210";
  auto enc = RunCommand("openssl enc -aes-256-cbc -K " + HexOf(key) + " -iv " + HexOf(iv2) + " -in " +
                        ShellQuote(dir.File("p.txt")));
  ASSERT_EQ(enc.exitCode, 0);
  EXPECT_EQ(AesHelper::AesDecrypt(Base64Encode(core::ToBytes(iv2 + enc.output)), key), text);
}

TEST(Aes, ChatBodiesInteroperateWithOpenssl) {
  ScratchDir dir;
  // Both texts are 16 characters long and used as raw bytes, so the key selects AES-128. Unlike
  // the text helpers, these calls do not put the IV into the output; both sides have to hold it.
  const std::string key = "k3y0fsixteenchr5", iv = "iv0fsixteenchr5x";
  const std::string body = "hello, 你好 — 👋";
  core::Bytes ours = EncryptionHelper::Instance().AesEncryptBytes(core::ToBytes(body), key, iv);
  dir.Write("c.bin", ours);
  auto dec = RunCommand("openssl enc -d -aes-128-cbc -K " + HexOf(key) + " -iv " + HexOf(iv) + " -in " +
                        ShellQuote(dir.File("c.bin")));
  ASSERT_EQ(dec.exitCode, 0);
  EXPECT_EQ(dec.output, body);

  dir.Write("p.txt", body);
  auto enc = RunCommand("openssl enc -aes-128-cbc -K " + HexOf(key) + " -iv " + HexOf(iv) + " -in " +
                        ShellQuote(dir.File("p.txt")));
  ASSERT_EQ(enc.exitCode, 0);
  EXPECT_EQ(enc.output, core::ToText(ours));  // same key and IV: the same bytes
  EXPECT_EQ(core::ToText(EncryptionHelper::Instance().AesDecryptBytes(core::ToBytes(enc.output), key, iv)), body);
}

// These helpers throw std::runtime_error, whereas the asset helper further down returns an empty
// text and logs.
TEST(Aes, FailuresReachTheCaller) {
  const std::string key16 = "0123456789abcdef";
  auto good = AesHelper::AesEncrypt("text", key16);
  EXPECT_THROW(AesHelper::AesDecrypt("not base64!", key16), std::runtime_error);
  // Valid Base64, but it decodes to 5 bytes, too few for the 16-byte IV in front.
  EXPECT_THROW(AesHelper::AesDecrypt(Base64Encode(core::ToBytes("short")), key16), std::runtime_error);
  EXPECT_THROW(AesHelper::AesDecrypt(good, "short key"), std::runtime_error);
  // 15 bytes, one short of the smallest AES key; keys are not padded to fit.
  EXPECT_THROW(AesHelper::AesEncrypt("text", "fifteen chars.."), std::runtime_error);
  auto& h = EncryptionHelper::Instance();
  EXPECT_THROW(h.AesEncryptBytes(core::ToBytes("x"), key16, "short iv"), std::runtime_error);
  // A cipher text that is not whole blocks cannot be deciphered.
  EXPECT_THROW(h.AesDecryptBytes(core::ToBytes("0123456789abcdef0"), key16, key16), std::runtime_error);
}

TEST(Aes, FileBytesCarryTheirIvAndReadWithOpenssl) {
  ScratchDir dir;
  const std::string key = "bundle-key-16chr";
  core::Bytes file = core::crypto::RandomBytes(5000);
  core::Bytes enc = EncryptionHelper::AESFileByteEncrypt(file, key);
  // 5000 / 16 is 312, plus one makes 313 blocks or 5008 bytes; with the IV in front that is 5024.
  ASSERT_EQ(enc.size(), 16 + (5000 / 16 + 1) * 16);
  EXPECT_EQ(EncryptionHelper::AESFileByteDecrypt(enc, key), file);

  std::string iv = core::ToText(enc).substr(0, 16);
  dir.Write("c.bin", core::ToText(enc).substr(16));
  auto dec = RunCommand("openssl enc -d -aes-128-cbc -K " + HexOf(key) + " -iv " + HexOf(iv) + " -in " +
                        ShellQuote(dir.File("c.bin")));
  ASSERT_EQ(dec.exitCode, 0);
  EXPECT_EQ(dec.output, core::ToText(file));
  // Ten bytes cannot even hold the IV.
  EXPECT_THROW(EncryptionHelper::AESFileByteDecrypt(core::Bytes(10), key), std::runtime_error);
}

TEST(AssetAes, DecryptsOpensslEcbAndLogsFailuresAsEmpty) {
  ScratchDir dir;
  const std::string key = "address-key-16ch";
  const std::string address = "wss://hall.example.test:9443/ws";
  dir.Write("p.txt", address);
  // ECB has no IV, so the command passes only the key.
  auto enc = RunCommand("openssl enc -aes-128-ecb -K " + HexOf(key) + " -in " + ShellQuote(dir.File("p.txt")));
  ASSERT_EQ(enc.exitCode, 0);
  EXPECT_EQ(Trelm::AssetFramework::AES::Decrypt(Base64Encode(core::ToBytes(enc.output)), key), address);

  struct Bad {
    const char* what;
    std::string text;
  } bad[] = {
      {"not Base64", "%%%not-base64%%%"},
      {"Base64 of a partial block", Base64Encode(core::ToBytes("0123456789"))},
      {"empty", ""},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    // Made anew for each case, so that the count of exactly one error does not include those of
    // the cases before.
    testsupport::LogCapture log;
    EXPECT_EQ(Trelm::AssetFramework::AES::Decrypt(b.text, key), "");
    auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message must not contain the key; keep to that when adding detail to it.
    EXPECT_EQ(errors[0].find(key), std::string::npos);
  }
}

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(core::ToText(*Base64Decode("aGVsbG8=")), "hello");
  EXPECT_EQ(core::ToText(*Base64Decode("aGVs\r\nbG8=")), "hello");
  // An empty text decodes to a present but empty result, while malformed input gives no value at
  // all, so callers can tell the two apart.
  EXPECT_EQ(core::ToText(*Base64Decode("")), "");
  // In order: padding left out, a character outside the alphabet, padding in the middle, a single
  // data character that cannot fill a byte, and too much padding.
  for (const char* bad : {"aGVsbG8", "aGVsbG8*", "aG=sbG8=", "a===", "aGVsbG8==="}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Base64Decode(bad));
  }
}
