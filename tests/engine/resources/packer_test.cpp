// The bundle packer end to end: sources and layouts in a temporary folder, packed with the real
// packer, checked with standard tools (md5sum, unzip) and loaded back with the bundle loader.
#include <cstdio>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/bundle_format.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/texture2d.h"
#include "packer/packer.h"
#include "resource_test_util.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
namespace bf = engine::bundle_format;
using testsupport::PackedContent;

// Packs small projects with the real packer and compares the result with independent evidence: the
// md5sum and unzip tools, OpenSSL and the runtime bundle loader. WriteSampleContent supplies
// sources and a layout, PackedContent::Pack turns them into bundles, and ReadConfig and
// ExpectMd5ListMatchesMd5sum read the output back. The cipher test hands Pack a key and undoes the
// result with Decipher before loading it. The refusal test packs one broken layout or source at a
// time and checks the reason given.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  // A failed start returns the same empty string as a command that prints nothing, so callers have
  // to check the text they get.
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Paths in these tests come from the test itself; quoting keeps blanks harmless.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

void WriteSampleContent(PackedContent& c) {
  c.Write("Assets/GameData/Common/a.txt", "alpha");
  c.Write("Assets/GameData/Common/readme.unknown", "not an asset: folder includes skip it");
  c.WritePng("Assets/GameData/Tex/coin.png", 4, 4, {255, 0, 0, 255});
  // The sidecar gets no record of its own in the configuration, yet it has to travel in the tex
  // bundle beside its image.
  c.Write("Assets/GameData/Tex/coin.png.meta", R"({"pivot":[0.5,0],"border":[1,1,1,1]})");
  c.WritePng("Assets/GameData/Tex/gem.png", 3, 5, {0, 0, 255, 255});
  // The atlas lies in the very folder it names, next to the two images of unlike size that it
  // takes in.
  c.Write("Assets/GameData/Tex/_Tex.spriteatlas", R"({"packables":["Assets/GameData/Tex/"]})");
  c.Write("Assets/GameData/Ui/Win.prefab",
          R"({"name":"Win","components":[{"type":"Image","sprite":"Assets/GameData/Tex/coin.png"}]})");
  c.Write("Resources/Txts/hello.txt", "hello");
  // An entry ending in a slash takes in a folder, the ui entry names a single file. The ui bundle
  // declares common but not tex, although Win.prefab uses coin.png, so the packer has to find that
  // dependency itself.
  c.Layout("AllGame", R"({"module":"AllGame","bundles":[
      {"name":"common","assets":["Assets/GameData/Common/"]},
      {"name":"tex","assets":["Assets/GameData/Tex/"]},
      {"name":"ui","assets":["Assets/GameData/Ui/Win.prefab"],"dependencies":["common"]}]})");
}

// Failure at any step, from opening the bundle to parsing the list, comes back as an empty vector,
// so a caller should check the size before it indexes.
std::vector<bf::ConfigRecord> ReadConfig(const fs::path& configBundle, const std::string& module) {
  auto bundle = engine::AssetBundle::LoadFromFile(configBundle.string());
  if (!bundle) return {};
  // The configuration bundle and the text asset inside it go by the same name.
  auto text = bundle->LoadAsset<engine::TextAsset>(bf::ConfigBundleName(module));
  std::vector<bf::ConfigRecord> out;
  if (text) {
    std::string error;
    if (auto list = bf::ReadConfigList(text->text(), &error)) out = *list;
  }
  bundle->Unload(false);
  return out;
}

// The packaged MD5 list of a module must say what md5sum says of the files.
void ExpectMd5ListMatchesMd5sum(const PackedContent& c, const std::string& module) {
  const fs::path dir = c.BundleFile(module, "");
  std::map<std::string, std::string> md5sum;
  // Changing into the folder first makes md5sum print bare file names, the form in which the
  // packaged list names them.
  std::istringstream lines(RunCommand("cd " + Quote(dir) + " && md5sum *"));
  // Each output line is split at blanks into digest and name, so bundle file names must not
  // contain any.
  for (std::string digest, name; lines >> digest >> name;) md5sum[name] = digest;
  // Without this check, a command that printed nothing and an empty list would compare as equal.
  ASSERT_FALSE(md5sum.empty());

  auto text = testsupport::ReadFileBytes(c.resources() / (bf::Md5ListName(module) + ".json"));
  std::string error;
  auto list = bf::ReadMd5List({reinterpret_cast<const char*>(text.data()), text.size()}, &error);
  ASSERT_TRUE(list) << error;
  std::map<std::string, std::string> listed;
  for (const auto& r : *list) {
    listed[r.Name] = r.Md5;
    // Size counts units of 1024 bytes with the fraction kept: a file of 1536 bytes is listed as
    // 1.5.
    EXPECT_DOUBLE_EQ(r.Size, static_cast<double>(fs::file_size(dir / r.Name)) / 1024.0) << r.Name;
  }
  // Comparing whole maps catches a file missing from the list as well as a listed file that is not
  // in the folder.
  EXPECT_EQ(listed, md5sum);
}

using PackerTest = restest::ResourceTest;

TEST(BundleFormat, Crc32IsTheStandardOneOverUtf8) {
  struct Case {
    std::string text;
    uint32_t crc;
  };
  // The digits 1 to 9 are the customary check input for CRC-32. In the last text the literal is
  // split before "and" because a hex escape takes in every hex digit that follows, and the letter
  // a would be read as part of it.
  for (const auto& [text, crc] : std::vector<Case>{{"", 0u},
                                                   {"123456789", 0xCBF43926u},
                                                   {"Assets/GameData/Common/Sounds/click.wav", 274652493u},
                                                   {"Assets/GameData/Ludo/Texture/\xC3\xB1" "and\xC3\xBA.png", 2798487769u}})
    EXPECT_EQ(bf::Crc32(text), crc) << text;
}

TEST_F(PackerTest, RoundTripGivesRecordsCrcsDependenciesAndMd5List) {
  PackedContent c;
  WriteSampleContent(c);
  std::string error;
  ASSERT_TRUE(c.Pack(&error)) << error;

  // The file name is spelled out instead of taken from ConfigBundleName, so a change in the naming
  // rule shows up here.
  auto records = ReadConfig(c.BundleFile("AllGame", "allgameassetbundleconfig"), "AllGame");
  struct Want {
    std::string path, bundle;
    std::vector<std::string> deps;
  };
  // Records are compared by index, so the order counts: they come sorted by path, and _Tex
  // precedes coin because the underscore sorts before lower-case letters. Neither readme.unknown
  // nor coin.png.meta gets a record.
  const std::vector<Want> want{
      {"Assets/GameData/Common/a.txt", "common", {}},
      {"Assets/GameData/Tex/_Tex.spriteatlas", "tex", {}},
      {"Assets/GameData/Tex/coin.png", "tex", {}},
      {"Assets/GameData/Tex/gem.png", "tex", {}},
      // "common" is declared, "tex" found from the sprite the template refers to.
      {"Assets/GameData/Ui/Win.prefab", "ui", {"common", "tex"}},
  };
  // Has to stop the test on a mismatch, since the loop below indexes records up to the size of
  // want.
  ASSERT_EQ(records.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(records[i].Path, want[i].path);
    EXPECT_EQ(records[i].ABName, want[i].bundle) << want[i].path;
    EXPECT_EQ(records[i].AssetName, want[i].path);
    EXPECT_EQ(records[i].ABDependce, want[i].deps) << want[i].path;
    // The checksum is taken over the path text, not over the bytes of the asset.
    EXPECT_EQ(records[i].Crc, bf::Crc32(want[i].path));
  }

  ExpectMd5ListMatchesMd5sum(c, "AllGame");
  // A file under Resources/ stays a loose file at the same relative path, outside any bundle, here
  // with the five bytes of "hello".
  EXPECT_EQ(testsupport::ReadFileBytes(c.resources() / "Txts/hello.txt").size(), 5u);

  // A standard tool lists a bundle: the manifest and each asset under its full path.
  const std::string listing = RunCommand("unzip -Z1 " + Quote(c.BundleFile("AllGame", "tex")));
  // The manifest, the .meta file and the image stored under the atlas path plus .png are entries
  // of the archive without a record in the configuration.
  for (const char* entry : {"__bundle__.json", "Assets/GameData/Tex/coin.png", "Assets/GameData/Tex/coin.png.meta",
                            "Assets/GameData/Tex/_Tex.spriteatlas", "Assets/GameData/Tex/_Tex.spriteatlas.png"})
    EXPECT_THAT(listing, ::testing::HasSubstr(entry));
}

TEST_F(PackerTest, PackingTheSameContentTwiceGivesTheSameFiles) {
  PackedContent c;
  WriteSampleContent(c);
  // The round with a key also requires a repeatable IV: a random one would change the whole file
  // from one packing to the next.
  for (const std::optional<std::string>& key : {std::optional<std::string>(), std::optional<std::string>("0123456789abcdef")}) {
    ASSERT_TRUE(c.Pack(nullptr, key));
    auto first = testsupport::ReadFileBytes(c.BundleFile("AllGame", "tex"));
    ASSERT_TRUE(c.Pack(nullptr, key));
    EXPECT_EQ(first, testsupport::ReadFileBytes(c.BundleFile("AllGame", "tex")));
  }
}

// Expects the IV in the first 16 bytes and CBC blocks after it. Returns the plain bytes, or an
// empty vector when the file is too short or OpenSSL reports a failure.
std::vector<uint8_t> Decipher(const std::vector<uint8_t>& file, const std::string& key) {
  // 32 is the IV plus one block: PKCS #7 always adds padding, so even empty content fills one
  // block.
  if (file.size() < 32) return {};
  // Any length other than 16 or 24 selects AES-256, so the key must then hold 32 bytes.
  const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : key.size() == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // OpenSSL may need room for the input plus one block. The input is the file less its 16-byte IV,
  // so the file size is just enough.
  std::vector<uint8_t> out(file.size());
  int n1 = 0, n2 = 0;
  // The steps must run in this order, and && stops at the first failure. Final checks the padding
  // and writes its bytes behind the n1 already there.
  const bool ok = EVP_DecryptInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), file.data()) &&
                  EVP_DecryptUpdate(ctx, out.data(), &n1, file.data() + 16, static_cast<int>(file.size() - 16)) &&
                  EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2);
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  // Drops the padding. With 20 plain bytes the file has 48: Update gives n1 = 16 and holds the
  // last block back, Final gives n2 = 4, and 20 bytes remain.
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

TEST_F(PackerTest, EnciphersBundleFilesWithTheKey) {
  testsupport::LogCapture log;
  PackedContent c;
  WriteSampleContent(c);
  // One key for each AES key length. The rounds share one folder, so each packing has to replace
  // the files of the round before, or the new key would not decipher them.
  for (const std::string key : {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
    ASSERT_TRUE(c.Pack(nullptr, key)) << key.size();
    const auto file = testsupport::ReadFileBytes(c.BundleFile("AllGame", "common"));
    // Enciphered, it is no zip archive...
    EXPECT_EQ(engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "common").string()), nullptr);
    // ...deciphered with the key (IV in front, CBC, PKCS #7) it is the bundle.
    auto bundle = engine::AssetBundle::LoadFromMemory(Decipher(file, key));
    ASSERT_NE(bundle, nullptr) << key.size();
    auto text = bundle->LoadAsset<engine::TextAsset>("Assets/GameData/Common/a.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "alpha");
    bundle->Unload(true);
    // md5sum sees the enciphered files, so the list must hold digests of the final bytes and not
    // of the zip archive beneath.
    ExpectMd5ListMatchesMd5sum(c, "AllGame");
  }
  std::string error;
  EXPECT_FALSE(c.Pack(&error, std::string("short")));
  EXPECT_THAT(error, ::testing::HasSubstr("16, 24 or 32"));
}

TEST(PackerKeys, KeyComesFromSettingsOrAKeyFile) {
  testsupport::TempDir t;
  struct Case {
    const char* settings;
    bool ok;
    std::optional<std::string> key;
  };
  // ok tells "no key wanted" from "no key to be had": both return nullopt, but switched-off
  // encryption is a success even with a key in the file, while a missing key or unreadable
  // settings are not.
  const std::vector<Case> cases{
      {R"({"$type":"AssetBundleSetting","IsEncryption":false,"EncryptionKey":"ignored"})", true, std::nullopt},
      {R"({"$type":"AssetBundleSetting","IsEncryption":true,"EncryptionKey":"0123456789abcdef"})", true, "0123456789abcdef"},
      {R"({"$type":"AssetBundleSetting","IsEncryption":true})", false, std::nullopt},
      {"not json", false, std::nullopt},
  };
  for (const auto& cs : cases) {
    testsupport::WriteFileBytes(t.path() / "s.asset", cs.settings);
    bool ok = false;
    std::string error;
    EXPECT_EQ(packer::KeyFromSettings(t.path() / "s.asset", &ok, &error), cs.key) << cs.settings;
    EXPECT_EQ(ok, cs.ok) << cs.settings;
  }
  // The blanks in front and the line break at the end have to be trimmed, leaving the 16
  // characters of the key.
  testsupport::WriteFileBytes(t.path() / "key", "  0123456789abcdef\n");
  EXPECT_EQ(packer::ReadKeyFile(t.path() / "key", nullptr), "0123456789abcdef");
  EXPECT_EQ(packer::ReadKeyFile(t.path() / "missing", nullptr), std::nullopt);
}

TEST_F(PackerTest, RefusesBadLayoutsAndSources) {
  testsupport::LogCapture log;
  struct Case {
    const char* what;
    const char* layout;
    const char* extraFile;
    const char* extraBytes;
    const char* error;
  };
  // Each row breaks one thing. In the first, bundle a takes the whole Common folder and b names
  // a.txt in it again. The last two have sound layouts and a bad source file, given in extraFile
  // and extraBytes.
  const std::vector<Case> cases{
      {"file in two bundles",
       R"({"bundles":[{"name":"a","assets":["Assets/GameData/Common/"]},{"name":"b","assets":["Assets/GameData/Common/a.txt"]}]})",
       nullptr, nullptr, "in two bundles"},
      {"unknown dependency", R"({"bundles":[{"name":"a","assets":["Assets/GameData/Common/"],"dependencies":["zz"]}]})",
       nullptr, nullptr, "does not have"},
      {"bundle name leaving the folder", R"({"bundles":[{"name":"../evil","assets":["Assets/GameData/Common/"]}]})",
       nullptr, nullptr, "invalid bundle name"},
      {"bundle named as the configuration", R"({"bundles":[{"name":"allgameassetbundleconfig","assets":[]}]})", nullptr,
       nullptr, "invalid bundle name"},
      {"asset path leaving the content", R"({"bundles":[{"name":"a","assets":["Assets/../../etc/passwd"]}]})", nullptr,
       nullptr, "invalid asset path"},
      {"missing file", R"({"bundles":[{"name":"a","assets":["Assets/GameData/Nope.txt"]}]})", nullptr, nullptr,
       "does not exist"},
      {"layout not JSON", "{bundles", nullptr, nullptr, "is not JSON"},
      {"template not JSON", R"({"bundles":[{"name":"a","assets":["Assets/GameData/Bad/"]}]})",
       "Assets/GameData/Bad/x.prefab", "{\"name\":", "is not JSON"},
      {"atlas image that does not decode", R"({"bundles":[{"name":"a","assets":["Assets/GameData/Bad/"]}]})",
       "Assets/GameData/Bad/x.png", "not a png", "does not decode"},
  };
  for (const auto& cs : cases) {
    // Fresh content for each case, so that the extra file of one row cannot cause the refusal of
    // the next.
    PackedContent c;
    c.Write("Assets/GameData/Common/a.txt", "alpha");
    if (cs.extraFile) {
      c.Write(cs.extraFile, cs.extraBytes);
      if (std::string_view(cs.extraFile).ends_with(".png"))
        c.Write("Assets/GameData/Bad/_Bad.spriteatlas", R"({"packables":["Assets/GameData/Bad/"]})");
    }
    // The module is AllGame, which is what makes allgameassetbundleconfig a name already taken in
    // the table above.
    c.Layout("AllGame", cs.layout);
    std::string error;
    EXPECT_FALSE(c.Pack(&error)) << cs.what;
    // Checking the reason keeps a row from passing because the packer refused it for something
    // else.
    EXPECT_THAT(error, ::testing::HasSubstr(cs.error)) << cs.what;
  }
}

}  // namespace
