// The assets facade: suffix rules (which decide the keys), callbacks in the caller's terms,
// releases, and the asset path builders.
#include <gtest/gtest.h>

#include "assets/asset_bundle_setting.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/crc32.h"
#include "assets/resource_manager.h"
#include "assets_fixture.h"
#include "engine/resources/bundle_format.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace {

using namespace Trelm::AssetFramework;
using engine::GameObject;

AssetsManager& AM() { return AssetsManager::Instance(); }
// Finds the cached item by the checksum of the path exactly as given, so the suffix has to be the
// one the facade used. A path that is not cached gives -1000, which no expected count equals, so a
// wrong key shows as a failed comparison and not as a null access.
int32_t Count(const std::string& path) {
  auto item = ResourceManager::Instance().GetCacheResouceItem(Crc32::GetCrc32(path), 0);
  return item ? item->RefCount() : -1000;
}

// A picture widget as the extended image component offers it.
class FakeImage : public engine::MonoBehaviour, public core::IImageTarget {
 public:
  std::shared_ptr<engine::Sprite> sprite() const override { return sprite_; }
  // Counts every call, also one with a null sprite, so a test can tell clearing the widget from
  // filling it.
  void SetSprite(std::shared_ptr<engine::Sprite> s) override {
    sprite_ = std::move(s);
    ++sets;
  }
  void SetNativeSize() override {
    // The size comes from the sprite's rect; without a sprite the widget keeps the size it has.
    if (sprite_) gameObject()->rectTransform()->SetSizeDelta({sprite_->rect().width, sprite_->rect().height});
  }
  engine::RectTransform* rectTransform() const override { return gameObject()->rectTransform(); }
  // The qualified name calls the engine object's own version. Unqualified, the call would find
  // this override again and recurse without end.
  std::weak_ptr<const void> LifeToken() const override { return engine::Object::LifeToken(); }
  int sets = 0;

 private:
  std::shared_ptr<engine::Sprite> sprite_;
};

class AssetsManagerTest : public assetstest::AssetsTest {
 protected:
  // The order matters: files and layout are written first, then packed and installed, and only
  // then can the module's configuration be read. The pictures differ in size (6x3, 2x2, 4x4), so a
  // test can tell by the size which one it got.
  void SetUp() override {
    content.WritePng("Assets/GameData/Tex/coin.png", 6, 3, {255, 200, 0, 255});
    content.WritePng("Assets/GameData/Tex/photo.png", 2, 2, {0, 0, 0, 255});
    content.Write("Assets/GameData/Tex/bg.jpg", JpegBytes());
    content.Write("Assets/GameData/Sounds/click.mp3", Mp3Bytes());
    // The first three bytes are the UTF-8 byte order mark. The tests expect plain "text" from both
    // the text and the byte loader, so the mark must be gone by then. The last hex escape ends
    // before the "t", which is not a hex digit.
    content.Write("Assets/GameData/Data/t.txt", "\xEF\xBB\xBFtext");
    content.Write("Assets/GameData/Prefabs/Plain.prefab", R"({"name":"Plain"})");
    content.Layout("AllGame", R"({"bundles":[
        {"name":"tex","assets":["Assets/GameData/Tex/"]},
        {"name":"misc","assets":["Assets/GameData/Sounds/","Assets/GameData/Data/","Assets/GameData/Prefabs/"]}]})");
    PackAndInstall();
    LoadConfig(BundleModuleEnum::AllGame);
    window = GameObject::CreateUI("UIRoot");
    auto* recycle = GameObject::Create("Recycle");
    recycle->SetActive(false);
    // The third argument is the parent that LoadView gives its objects, which is why the window is
    // created first.
    ObjectManager::Instance().Init(recycle->transform(), nullptr, window->transform());
  }

  static std::string JpegBytes() {
    engine::Texture2D t(4, 4);
    auto jpg = t.EncodeToJPG();
    return {jpg.begin(), jpg.end()};
  }
  // Two MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) of silence.
  static std::string Mp3Bytes() {
    // A layer III frame at these rates takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417 when
    // the frame has no padding byte. With another length the second frame would not start where a
    // decoder looks for it.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    return frame + frame;
  }

  GameObject* window = nullptr;
};

TEST_F(AssetsManagerTest, SuffixRulesDecideWhichCachedAssetAPathReaches) {
  auto sprite = AM().LoadSprite("Assets/GameData/Tex/coin");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(AM().LoadSprite("Assets/GameData/Tex/coin.png"), sprite);
  // Both loads, with and without the suffix, reached one item and each added a reference: 1 + 1 =
  // 2.
  EXPECT_EQ(Count("Assets/GameData/Tex/coin.png"), 2);

  // A texture path ending in ".png" keeps it; one without a suffix is asked for as ".jpg".
  EXPECT_NE(AM().LoadTexture("Assets/GameData/Tex/photo.png"), nullptr);
  auto bg = AM().LoadTexture("Assets/GameData/Tex/bg");
  ASSERT_NE(bg, nullptr);
  // The 4x4 picture is bg.jpg, so the suffix was added and the right file decoded.
  EXPECT_EQ(bg->width(), 4);
  EXPECT_EQ(Count("Assets/GameData/Tex/bg.jpg"), 1);

  // Audio: ".mp3" once, whether or not the caller wrote it.
  auto clip = AM().LoadAudio("Assets/GameData/Sounds/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(AM().LoadAudio("Assets/GameData/Sounds/click.mp3"), clip);
  EXPECT_EQ(Count("Assets/GameData/Sounds/click.mp3"), 2);

  // Text, bytes and settings take the path as given.
  auto text = AM().LoadTextAsset("Assets/GameData/Data/t.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "text");
  auto bytes = AM().LoadBytes("Assets/GameData/Data/t.txt");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "text");
  // No suffix is added for bytes, so the path without ".txt" names nothing and the result is
  // empty.
  EXPECT_FALSE(AM().LoadBytes("Assets/GameData/Data/t").has_value());
}

TEST_F(AssetsManagerTest, SpritesAndTexturesLoadedLaterReachTheirWidgets) {
  auto* go = GameObject::CreateUI("Image", window->transform());
  auto* image = go->AddComponent<FakeImage>();
  // The last argument asks for the native size, checked below as a sizeDelta of 6x3.
  AM().LoadSpriteAsync("Assets/GameData/Tex/coin.png", image, true);
  std::shared_ptr<engine::Texture2D> texture;
  int textureCalls = 0;
  AM().LoadTextureAsync("Assets/GameData/Tex/photo.png", TextureCallback([&](std::shared_ptr<engine::Texture2D> t) {
                          texture = std::move(t);
                          ++textureCalls;
                        }));
  ASSERT_TRUE(StepUntil([&] { return image->sprite() && textureCalls == 1; }));
  EXPECT_EQ(go->rectTransform()->sizeDelta, engine::Vector2(6, 3));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);

  // A second load clears the old sprite first; a widget destroyed meanwhile is left alone.
  AM().LoadSpriteAsync("Assets/GameData/Tex/coin.png", image, false);
  // Three calls so far: the first load's clear, its sprite, and the clear of this second load,
  // which happens inside the call, before another frame runs.
  EXPECT_EQ(image->sets, 3);
  auto* gone = GameObject::CreateUI("Gone", window->transform())->AddComponent<FakeImage>();
  AM().LoadSpriteAsync("Assets/GameData/Tex/photo.png", gone, false);
  // Destroyed before any further step, so the result has to arrive when the widget is already
  // gone.
  engine::Object::DestroyImmediate(gone->gameObject());
  // A few frames let both pending loads finish; the check is that nothing touches the destroyed
  // widget.
  for (int i = 0; i < 4; ++i) Step();
  // A path that is no texture gives the callback nothing.
  AM().LoadTextureAsync("Assets/GameData/Data/t.txt", TextureCallback([&](std::shared_ptr<engine::Texture2D> t) {
                          // The callback still comes for a failed load, with null, so a caller
                          // waiting for it is not left hanging.
                          EXPECT_EQ(t, nullptr);
                          ++textureCalls;
                        }));
  ASSERT_TRUE(StepUntil([&] { return textureCalls == 2; }));
}

TEST_F(AssetsManagerTest, ObjectsMadeThroughTheFacade) {
  GameObject* view = AM().LoadView("Assets/GameData/Prefabs/Plain");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), window->transform());

  GameObject* made = nullptr;
  std::string param;
  AM().InstansObjAsync("Assets/GameData/Prefabs/Plain",
                       InstansObjCallback([&](GameObject* obj, const AssetParam& p) {
                         made = obj;
                         // The parameter travels as std::any and must be read as the exact type
                         // put in. That is why the call passes std::string("hello"): a bare
                         // literal would be stored as const char* and this cast would throw.
                         param = std::any_cast<std::string>(p);
                       }),
                       LoadResPriority::RES_HIGHT, std::string("hello"));
  ASSERT_TRUE(StepUntil([&] { return made != nullptr; }));
  EXPECT_EQ(param, "hello");
  EXPECT_NE(made, view);

  // With destoryCache the object is destroyed, never pooled, whatever the cap says.
  AM().ReleaseObj(view, true, 5, true);
  // The pool is keyed by the checksum of the full path with ".prefab", although the object was
  // asked for without it.
  EXPECT_EQ(ObjectManager::Instance().PooledCount(Crc32::GetCrc32("Assets/GameData/Prefabs/Plain.prefab")), 0u);
  // The object is only checked after a frame, as the release does not have to destroy it on the
  // spot.
  Frame();
  EXPECT_FALSE(engine::Object::IsAlive(view));
  // With the default arguments the object goes into the pool instead, so the count rises to 1
  // until the pool is cleared.
  AM().ReleaseObj(made);
  EXPECT_EQ(ObjectManager::Instance().PooledCount(Crc32::GetCrc32("Assets/GameData/Prefabs/Plain.prefab")), 1u);
  AM().CleraObjectPool("Assets/GameData/Prefabs/Plain.prefab");
  EXPECT_EQ(ObjectManager::Instance().PooledCount(Crc32::GetCrc32("Assets/GameData/Prefabs/Plain.prefab")), 0u);
}

TEST_F(AssetsManagerTest, WithoutALoaderEveryCallFailsWithALogLine) {
  // Takes away the loader that the fixture's constructor set. Each call must then return null and
  // log one line with its own method name.
  AM().SetResourceInterface(nullptr);
  EXPECT_EQ(AM().LoadTextAsset("Assets/GameData/Data/t.txt"), nullptr);
  EXPECT_EQ(AM().InstansObj("Assets/GameData/Prefabs/Plain"), nullptr);
  EXPECT_EQ(log.Count("AssetsManager.LoadTextAsset: no loader is set"), 1u);
  EXPECT_EQ(log.Count("AssetsManager.InstansObj: no loader is set"), 1u);
}

TEST(AssetPathConfigTest, SkinActivityAndItemIconPaths) {
  // The default skin 20000 lies under GameHall, other ids such as 20001 under HotAsset. The id
  // appears twice, as the folder and as the name in it.
  EXPECT_EQ(AssetPathConfig::GetSkinTemplatePath(20000),
            "Assets/GameData/GameHall/Prefabs/DefaultSkin/20000/20000");
  EXPECT_EQ(AssetPathConfig::GetSkinTemplatePath(20001), "Assets/GameData/HotAsset/PassModule/20001/20001");
  EXPECT_EQ(AssetPathConfig::GetActivityAssetPath(10001, "bg.png"),
            "Assets/GameData/HotAsset/ActivityModule/10001/bg.png");

  // Each row is run with item id 7. The shape flag decides only between the two Bubble rows: true
  // gives the Bubble folder, false the plain item icon. A BusinessCard is resolved by its sub
  // type, and without one the path is empty.
  struct Case {
    ItemType type;
    ItemSubType subType;
    bool bubbleShape;
    const char* expected;
  } cases[] = {
      {ItemType::None, ItemSubType::None, false, "Assets/GameData/GameHall/SkinSystem/ItemIcon/7"},
      {ItemType::HeadFrame, ItemSubType::None, false, "Assets/GameData/GameHall/SkinSystem/HeadFrame/7/7"},
      {ItemType::DynamicHead, ItemSubType::None, true, "Assets/GameData/GameHall/SkinSystem/Head/7/7"},
      {ItemType::Bubble, ItemSubType::None, true, "Assets/GameData/GameHall/SkinSystem/Bubble/7/7"},
      {ItemType::Bubble, ItemSubType::None, false, "Assets/GameData/GameHall/SkinSystem/ItemIcon/7"},
      {ItemType::QuickEmoji, ItemSubType::None, false, "Assets/GameData/GameHall/SkinSystem/QuickEmoji/7/7"},
      {ItemType::BusinessCard, ItemSubType::BusinessCardTheme, false, "Assets/GameData/GameHall/SkinSystem/Theme/7/7"},
      {ItemType::BusinessCard, ItemSubType::BusinessCardPendant, false, "Assets/GameData/GameHall/SkinSystem/Pendant/7/7"},
      {ItemType::BusinessCard, ItemSubType::StickerLeft, false, "Assets/GameData/GameHall/SkinSystem/StickerLeft/7/7"},
      {ItemType::BusinessCard, ItemSubType::StickerRight, false, "Assets/GameData/GameHall/SkinSystem/StickerRight/7/7"},
      {ItemType::BusinessCard, ItemSubType::None, false, ""},
  };
  // Set up before the loop, because the last row's log line is checked after it.
  testsupport::LogCapture log;
  for (const auto& c : cases) {
    GlobalItemData item;
    item.id = 7;
    item.type = c.type;
    item.subType = c.subType;
    EXPECT_EQ(AssetPathConfig::GetItemIconPath(item, c.bubbleShape), c.expected)
        << static_cast<int>(c.type) << "/" << static_cast<int>(c.subType);
  }
  // Only the last row gives an empty path, so the line appears once; it prints the enum values as
  // numbers.
  EXPECT_EQ(log.Count("return path empty,reason: Item Type or subType is None,id:7 type: 3  subType:0 "), 1u);
  // Activity id 10000 is refused with an empty path and a log line, while 10001 above is accepted.
  EXPECT_EQ(AssetPathConfig::GetActivityAssetPath(10000, "bg.png"), "");
  EXPECT_EQ(log.Count("运营活动资源id设置错误"), 1u);
}

TEST(AssetBundleSettingTest, AddressesComeFromTheSettings) {
  auto setting = std::make_shared<AssetBundleSetting>();
  setting->ApiHosts = {"https://t.example", "https://d.example", "https://r.example"};
  setting->FileStorageURL = "https://files.example/";
  setting->TestStorageURL = "https://test-files.example/";
  AssetBundleSetting::SetDefine(setting);
  EXPECT_EQ(AssetBundleSetting::GetServerInfoXmlUrl(VersionType::DEV, BundleModuleEnum::Skin, "1.0"),
            "https://d.example/account/common/hotUpdateResources");
  // The value 3 matches no configured host, so the address is empty.
  EXPECT_EQ(AssetBundleSetting::GetServerInfoXmlUrl(static_cast<VersionType>(3), BundleModuleEnum::Skin, "1.0"), "");
  EXPECT_EQ(AssetBundleSetting::GetAssetBundleDownLoadUrl(VersionType::RELEASE), "https://files.example/");
  EXPECT_EQ(AssetBundleSetting::GetAssetBundleDownLoadUrl(VersionType::TEST), "https://test-files.example/");
  EXPECT_TRUE(AssetBundleSetting::GetBuiltinBundlePath(BundleModuleEnum::GameRule).ends_with("/Bundle/GameRule/"));
  // The settings are global, so they are dropped here to keep these hosts out of later tests.
  AssetBundleSetting::SetDefine(nullptr);
}

TEST(Crc32Test, StandardValuesOfTextAndBytes) {
  EXPECT_EQ(Crc32::GetCrc32(""), 0u);
  // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
  EXPECT_EQ(Crc32::GetCrc32("123456789"), 0xCBF43926u);
  // An array of single characters has no terminating zero; a string literal here would add a tenth
  // byte and change the checksum.
  const uint8_t bytes[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc32::GetCrc32(std::span<const uint8_t>(bytes)), 0xCBF43926u);
  // The same value as the packer's (zlib's) for every length and alignment.
  std::string data;
  // 131 is odd, so 256 steps in a row produce each byte value once: 7, 138, then 269 & 0xFF = 13.
  for (int i = 0; i < 300; ++i) data.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  // Offsets 0 to 7 cover each alignment within eight bytes. Lengths grow by 13, which shares no
  // factor with 8, so their remainders (0, 5, 2, 7, 4, 1, 6, 3) cover each possible tail as well.
  for (size_t off = 0; off < 8; ++off)
    for (size_t len = 0; off + len <= data.size(); len += 13)
      ASSERT_EQ(Crc32::GetCrc32(std::string_view(data).substr(off, len)),
                engine::bundle_format::Crc32(std::string_view(data).substr(off, len)))
          << off << "/" << len;
  // UTF-8 bytes of the path as given.
  EXPECT_EQ(Crc32::GetCrc32("Assets/GameData/图.png"), Crc32::GetCrc32(std::string("Assets/GameData/\xE5\x9B\xBE.png")));
}

}  // namespace
