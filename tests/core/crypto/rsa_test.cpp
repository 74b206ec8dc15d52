// RSA encryption and the DER key readers against keys and decryption of the openssl tool.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "core/crypto/encryption_helper.h"
#include "core/crypto/primitives.h"
#include "core/crypto/rsa_helper.h"
#include "core/settings/settings.h"
#include "support/command_line.h"
#include "support/log_capture.h"

using Dovka::Zenk::Framework::Encrypt::RsaHelper;
using Dovka::Zenk::Framework::Encrypt::RsaType;
using testsupport::RunCommand;
using testsupport::ScratchDir;
using testsupport::ShellQuote;

namespace {

// Key pairs made by openssl once for the suite: PEM private key, Base64 DER public key
// (SubjectPublicKeyInfo) and Base64 DER PKCS #1 private key.
struct KeyPair {
  // The pem field holds the path of the key file, not its text, because the openssl tool takes the
  // private key by file name. The other two hold text that goes straight into RsaHelper or a
  // settings file.
  std::string pem, publicDer, privatePkcs1;
};

// The two 2048-bit pairs are static because generating RSA keys is slow. Tests read them and leave
// them unchanged, and make extra keys of other sizes in the same directory.
class RsaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory has to exist before MakeKey runs, since MakeKey writes its PEM file there. The
    // PEM files stay until TearDownTestSuite, as OpensslDecrypt reads them again in later tests.
    dir_ = new ScratchDir();
    test_ = MakeKey("test", 2048);
    release_ = MakeKey("release", 2048);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Settings are chosen through a static call, and two tests point them at a file in a ScratchDir
  // of their own. The path is replaced after each test so that the next one doesn't inherit it.
  void TearDown() override { core::Settings::UseFile(""); }

  // The name becomes the file name, so two keys with the same name would overwrite each other's
  // PEM file. The check inside is EXPECT because gtest's ASSERT macros can't be used in a function
  // that returns a value.
  static KeyPair MakeKey(const std::string& name, int bits) {
    std::string pem = dir_->File(name + ".pem");
    auto gen = RunCommand("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:" + std::to_string(bits) +
                          " -out " + ShellQuote(pem) + " 2>/dev/null");
    EXPECT_EQ(gen.exitCode, 0);
    // With -w0 base64 writes one unbroken line, so the text has no newline and can be put into a
    // JSON string or cut at a fixed position as it is.
    auto pub = RunCommand("openssl pkey -in " + ShellQuote(pem) + " -pubout -outform DER | base64 -w0");
    // The -traditional switch asks for the bare PKCS #1 structure that the private key reader
    // takes, rather than a PKCS #8 wrapper around it.
    auto priv = RunCommand("openssl rsa -in " + ShellQuote(pem) + " -traditional -outform DER 2>/dev/null | base64 -w0");
    return {pem, pub.output, priv.output};
  }

  // Decrypts Base64 cipher text with the openssl tool.
  static std::string OpensslDecrypt(const KeyPair& k, const std::string& base64Cipher) {
    // The argument must be valid Base64, since the decoded value is dereferenced directly. The
    // same file is overwritten on each call, so a result belongs to the latest cipher text.
    dir_->Write("cipher.bin", *core::crypto::Base64Decode(base64Cipher));
    auto r = RunCommand("openssl pkeyutl -decrypt -inkey " + ShellQuote(k.pem) +
                        " -pkeyopt rsa_padding_mode:pkcs1 -in " + ShellQuote(dir_->File("cipher.bin")));
    EXPECT_EQ(r.exitCode, 0);
    return r.output;
  }

  static inline ScratchDir* dir_ = nullptr;
  static inline KeyPair test_, release_;
};

}  // namespace

TEST_F(RsaTest, EncryptionIsReadByOpenssl) {
  RsaHelper rsa(RsaType::Rsa, "UTF-8", "", test_.publicDer);
  ASSERT_TRUE(rsa.PublicKey());
  const std::string aesKey = EncryptionHelper::Instance().GenerateAesKey();
  std::string a = rsa.Encrypt(aesKey);
  // RSA output is as long as the modulus: 2048 bits / 8 = 256 bytes, whatever the length of the
  // input.
  EXPECT_EQ(core::crypto::Base64Decode(a)->size(), 256u);
  EXPECT_NE(a, rsa.Encrypt(aesKey));  // PKCS #1 v1.5 padding is random
  EXPECT_EQ(OpensslDecrypt(test_, a), aesKey);
  // Non-ASCII text must come back byte for byte: the two Chinese characters take 6 bytes in UTF-8
  // and " text" takes 5, so 11 bytes are encrypted.
  EXPECT_EQ(OpensslDecrypt(test_, rsa.Encrypt("中文 text")), "中文 text");
  // 2048-bit PKCS #1 v1.5 takes at most 245 bytes.
  EXPECT_NO_THROW(rsa.Encrypt(std::string(245, 'x')));
  // The padding needs 11 bytes of the 256-byte block, which leaves 245. One byte more has to be
  // reported as an exception, not cut off.
  EXPECT_THROW(rsa.Encrypt(std::string(246, 'x')), std::runtime_error);
}

// Most cases start from a good key and damage one place, so a rejection can be put down to that
// place. The fault shows at two points: the static reader returns null, while the RsaHelper
// constructor accepts the text and Encrypt throws.
TEST_F(RsaTest, PublicKeyReaderAcceptsOnlyTheExpectedShape) {
  auto der = *core::crypto::Base64Decode(test_.publicDer);
  // Changes a copy, so the cases don't add up. The offsets fit the 2048-bit layout, whose lengths
  // are in 82 form: the outer tag is at 0, the bit string tag at 19, its unused-bits byte at 23
  // and the modulus tag at 28.
  auto mutate = [&](size_t at, uint8_t value) {
    auto copy = der;
    copy[at] = value;
    return core::crypto::Base64Encode(copy);
  };
  // The whole key is 294 bytes and the modulus starts around byte 33, so a cut at 200 leaves the
  // headers intact and ends inside the modulus.
  auto truncated = core::crypto::Base64Encode(core::Bytes(der.begin(), der.begin() + 200));
  struct Case {
    const char* what;
    std::string key;
  } cases[] = {
      {"not Base64", "MIIB***"},
      {"outer header not 30 81/30 82", mutate(0, 0x31)},
      {"algorithm identifier differs", mutate(14, 0x02)},  // rsaEncryption OID's last byte
      {"bit string header differs", mutate(19, 0x04)},
      {"unused-bits byte not 0", mutate(23, 0x01)},
      {"modulus tag not 02", mutate(28, 0x03)},
      {"truncated", truncated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(RsaHelper::CreateRsaProviderFromPublicKey(c.key));
    // Construction must not throw here, as it stands outside the try block. This differs from a
    // bad private key, which makes the constructor itself throw.
    RsaHelper rsa(RsaType::Rsa, "UTF-8", "", c.key);
    try {
      rsa.Encrypt("x");
      ADD_FAILURE() << "encrypted without a key";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("_publicKeyRsaProvider is null"), std::string::npos);
    }
  }
}

TEST_F(RsaTest, ShortFormDerLengthsAreRejected) {
  // A 512-bit key's DER is short enough for one-byte (short-form) lengths throughout.
  KeyPair small = MakeKey("small", 512);
  auto der = *core::crypto::Base64Decode(small.publicDer);
  // These two checks confirm the premise, a SEQUENCE whose length byte is below 0x80. Without them
  // the rejection could have some other cause.
  ASSERT_EQ(der[0], 0x30);
  ASSERT_LT(der[1], 0x80);
  EXPECT_FALSE(RsaHelper::CreateRsaProviderFromPublicKey(small.publicDer));
  // A 1024-bit key uses 81 forms and reads.
  KeyPair mid = MakeKey("mid", 1024);
  ASSERT_EQ(core::crypto::Base64Decode(mid.publicDer)->at(1), 0x81);
  RsaHelper rsa(RsaType::Rsa2, "UTF-8", "", mid.publicDer);
  ASSERT_TRUE(rsa.PublicKey());
  // Rsa2 selects SHA256 and Rsa selects SHA1. The type doesn't affect encryption, which works here
  // just as it does with Rsa.
  EXPECT_EQ(rsa.HashAlgorithmName(), "SHA256");
  EXPECT_EQ(OpensslDecrypt(mid, rsa.Encrypt("mid")), "mid");
}

TEST_F(RsaTest, PrivateKeyReaderTakesPkcs1AndNamesEachShapeFault) {
  auto key = RsaHelper::CreateRsaProviderFromPrivateKey(test_.privatePkcs1);
  ASSERT_TRUE(key);
  auto pub = RsaHelper::CreateRsaProviderFromPublicKey(test_.publicDer);
  // Both readers must arrive at the same key: EVP_PKEY_eq returns 1 when the public parts match,
  // so the modulus and exponent taken from the private key are compared with those of the public
  // one.
  EXPECT_EQ(EVP_PKEY_eq(key.get(), pub.get()), 1);
  RsaHelper both(RsaType::Rsa, "UTF-8", test_.privatePkcs1, test_.publicDer);
  EXPECT_TRUE(both.PrivateKey());
  EXPECT_EQ(both.HashAlgorithmName(), "SHA1");

  // The handmade inputs fail one step further on in turn: the first at the outer header 31 82, the
  // second at the version's 02 02 where 02 01 is expected, the third at the version value 01 where
  // 00 is expected.
  auto b64 = [](core::Bytes b) { return core::crypto::Base64Encode(b); };
  struct Case {
    std::string key;
    const char* message;
  } cases[] = {
      {b64({0x31, 0x82, 0x01, 0x00, 0x02, 0x01, 0x00}), "Unexpected value read binr.ReadUInt16()"},
      {b64({0x30, 0x81, 0x10, 0x02, 0x02, 0x00}), "Unexpected version"},
      {b64({0x30, 0x81, 0x10, 0x02, 0x01, 0x01}), "Unexpected value read binr.ReadByte()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      RsaHelper rsa(RsaType::Rsa, "UTF-8", c.key, "");
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A PKCS #8 wrapper is not an RSAPrivateKey.
  auto pkcs8 = RunCommand("openssl pkcs8 -topk8 -nocrypt -in " + ShellQuote(test_.pem) + " -outform DER | base64 -w0");
  // PKCS #8 also starts with a SEQUENCE and version 0, but then comes an algorithm SEQUENCE (tag
  // 30) where PKCS #1 has the modulus INTEGER (tag 02).
  EXPECT_THROW(RsaHelper(RsaType::Rsa, "UTF-8", pkcs8.output, ""), std::runtime_error);
}

// The size counts the bytes of the number without leading zeros, and the reader is left on the
// first of them. For 02 82 01 01 00 C0 the length is 0x0101 = 257, one zero is dropped, so the
// result is 256 at position 5. A tag other than 02 gives 0 with just the tag consumed.
TEST_F(RsaTest, GetIntegerSizeReadsEachLengthForm) {
  struct Case {
    core::Bytes bytes;
    int size;
    size_t next;  // reader position afterwards
  } cases[] = {
      {{0x02, 0x03, 0x01, 0x00, 0x01}, 3, 2},
      {{0x02, 0x03, 0x00, 0x00, 0x05}, 1, 4},  // leading zeros skipped, not counted
      {{0x02, 0x81, 0x81, 0x00, 0xC0}, 0x80, 4},
      {{0x02, 0x82, 0x01, 0x01, 0x00, 0xC0}, 0x100, 5},
      {{0x04, 0x01, 0x00}, 0, 1},
  };
  for (const auto& c : cases) {
    RsaHelper::Reader r{c.bytes};
    EXPECT_EQ(RsaHelper::GetIntegerSize(r), c.size);
    EXPECT_EQ(r.pos, c.next);
  }
  EXPECT_TRUE(RsaHelper::CompareBytearrays({1, 2}, {1, 2}));
  EXPECT_FALSE(RsaHelper::CompareBytearrays({1, 2}, {1, 2, 3}));
}

TEST_F(RsaTest, InitPicksTheKeyOfTheVersionType) {
  // The split below is at character 342, so the size is checked first: 294 DER bytes give 294 / 3
  // * 4 = 392 characters, which leaves 50 for the tail.
  ScratchDir dir;
  // The release key is stored split: a 342-character head in the key holder, a 50-character tail.
  ASSERT_EQ(release_.publicDer.size(), 392u);
  dir.Write("settings.json", R"({"ScrectHelper": {"public_key": ")" + release_.publicDer.substr(0, 342) +
                                 R"("}, "EncryptionHelper": {"ReleaseKeyTail": ")" + release_.publicDer.substr(342) +
                                 R"(", "TestPublicKey": ")" + test_.publicDer + R"("}})");
  core::Settings::UseFile(dir.File("settings.json"));
  EncryptionHelper helper;
  for (auto [type, key] : {std::pair{VersionType::TEST, &test_}, std::pair{VersionType::DEV, &test_},
                           std::pair{VersionType::RELEASE, &release_}}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The same helper is initialised three times, so an Init has to replace the key of the one
    // before. The step from DEV to RELEASE is the one where the key really changes.
    helper.Init(type);
    ASSERT_TRUE(helper.HasEncryptor());
    EXPECT_EQ(helper.PublicKeyInUse(), key->publicDer);
    // Comparing the key text shows that head and tail were joined in the right order; decrypting
    // with the matching private key shows that the encryptor uses that key too.
    EXPECT_EQ(OpensslDecrypt(*key, helper.RsaEncrypt("key text")), "key text");
  }
}

TEST_F(RsaTest, MissingKeySettingsLeaveNoEncryptorAndSayWhich) {
  ScratchDir dir;
  dir.Write("settings.json", R"({"EncryptionHelper": {"TestPublicKey": ")" + test_.publicDer + R"("}})");
  core::Settings::UseFile(dir.File("settings.json"));
  testsupport::LogCapture log;
  EncryptionHelper helper;
  EXPECT_THROW(helper.RsaEncrypt("x"), std::runtime_error);  // before Init
  // The settings hold just the test key, so RELEASE has none. Init must report this and return
  // without throwing, and must not fall back to the test key.
  helper.Init(VersionType::RELEASE);
  EXPECT_FALSE(helper.HasEncryptor());
  EXPECT_THROW(helper.RsaEncrypt("x"), std::runtime_error);
  std::string all = log.All();
  EXPECT_NE(all.find("\"ScrectHelper.public_key\""), std::string::npos);
  EXPECT_NE(all.find("\"EncryptionHelper.ReleaseKeyTail\""), std::string::npos);
  // The log may name settings but not print key material. Characters 100 to 139 are looked for
  // because they lie past the header, which is the same in other keys of this size.
  EXPECT_EQ(all.find(test_.publicDer.substr(100, 40)), std::string::npos);
  // A failed Init doesn't spoil the helper: a later one with a configured type still succeeds.
  helper.Init(VersionType::TEST);
  EXPECT_TRUE(helper.HasEncryptor());
}
