// Items, heads and frames whose bundles are not on the phone yet, brought by the real hot update:
// the skin module packed from the game's own layout and content, served as patch files on the
// loopback HTTPS service, checked and downloaded by the hot patch manager, whose download events
// load the module's configuration and tables and wake the waiting views.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "assets/object_manager.h"
#include "core/app_enums.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "loopback/game_servers_hotupdate.h"
#include "shop/skin/skin.h"
#include "engine/ui/canvas.h"
#include "shop/skin_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/packed_content.h"

namespace shoptest {
namespace {

namespace fs = std::filesystem;
using Game::Hall::DefaultHeadFrameType;
using Game::Hall::HeadCtrl;
using Game::Hall::HeadFrameCtrl;
using Game::Hall::Skin;
using Trelm::AssetFramework::AssetBundleManager;
using Trelm::AssetFramework::AssetBundleSetting;
using Trelm::AssetFramework::BundleModuleEnum;
using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;
using Trelm::AssetFramework::HotUpdaterManage;

constexpr const char* kAppVersion = "1.2.3";

class SkinBundlesTest : public SkinTest {
 protected:
  void SetUp() override {
    tablesInBase = false;
    // The skin module as the game packs it: its layout and every file it names.
    CopyContent("layouts/Skin.json");
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KORVEL_CONTENT_DIR) / "Assets/GameData/GameHall/SkinSystem"))
      if (e.is_regular_file()) CopyContent(fs::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    moreBundles = R"({"name": "battlecommon", "assets": ["Assets/GameData/Common/Texture/Battle/"]})";
    for (const char* f : {"Assets/GameData/GameHall/Prefabs/DynamicItem/Skin.prefab",
                          "Assets/GameData/Common/Texture/Battle/_BattleCommon.spriteatlas",
                          "Assets/GameData/Common/Texture/Battle/img_game_headframe.png",
                          "Assets/GameData/GameHall/Texture/Items/_Items.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Items/1001.png",
                          "Assets/GameData/GameHall/Texture/Common/Common.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Common/defaultPhoto_1.png",
                          "Assets/GameData/GameHall/Texture/Common/img_home_headframe.png"})
      CopyContent(f);
    SkinTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fs::exists(content.BundleFile("Skin", "1201"))) << "the skin module was not packed";
    Game::Hall::HeadManager::Instance().ResetState();

    // The service lists the module's files with the configuration first, as it publishes them.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(content.BundleFile("Skin", "skincfg").parent_path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      auto rank = [](const std::string& n) { return n.find("bundleconfig") != std::string::npos ? 0 : n == "skincfg" ? 1 : 2; };
      return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    loopback::HotUpdatePatchSet set{1, "skin items", {}};
    for (const auto& n : names) {
      const auto bytes = testsupport::ReadFileBytes(content.BundleFile("Skin", n));
      set.files.push_back(loopback::HotUpdateFile{n, std::string(bytes.begin(), bytes.end())});
    }
    loopback::HotUpdateScript hot;
    hot.modules[static_cast<int>(BundleModuleEnum::Skin)] = {loopback::HotUpdateGameVersion{kAppVersion, false, false, {set}}};
    loopback::InstallHotUpdateServers(peer->service, hot);

    savedSetting_ = AssetBundleSetting::define();
    auto setting = std::make_shared<AssetBundleSetting>();
    std::string host = peer->service.HttpsUrl("");
    while (!host.empty() && host.back() == '/') host.pop_back();
    setting->ApiHosts = {host, host, host};
    setting->BundleHotType = Trelm::AssetFramework::BundleHotEnum::Hot;
    AssetBundleSetting::SetDefine(setting);
    HotUpdaterManage::Install();
    HotPatchManager::Instance().Init(this->host, static_cast<int32_t>(VersionType::TEST), false,
                                     kAppVersion);
    // What the running client listens with from its first module check on.
    HotUpdaterManage::Instance().AddDownLoadFinishListener();
    // The name of the bundle whose download is being reported, for the views' callbacks.
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Add(engine::Delegate<void(DownLoadAssetBundle*)>(
        this, &SkinBundlesTest::OnDownload));
  }
  void TearDown() override {
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
        engine::Delegate<void(DownLoadAssetBundle*)>(this, &SkinBundlesTest::OnDownload));
    SkinTest::TearDown();
    HotPatchManager::Instance().ResetState();
    HotUpdaterManage::Instance().ResetState();
    AssetBundleManager::Instance().ComputeABPath = nullptr;
    if (savedSetting_) AssetBundleSetting::SetDefine(savedSetting_);
    Game::Hall::HeadManager::Instance().ResetState();
  }
  void OnDownload(DownLoadAssetBundle* bundle) { downloading = bundle ? bundle->m_FileNameWithoutExt : ""; }

  // The hot update's check of the skin module and its download pass, waited for.
  void HotUpdateSkinModule() {
    bool checked = false, hot = false;
    HotPatchManager::Instance().CheckVersion(BundleModuleEnum::Skin, [&](bool h, bool, bool) {
      checked = true;
      hot = h;
    });
    ASSERT_TRUE(Until([&] { return checked; }));
    ASSERT_TRUE(hot);
    bool done = false;
    host->StartCoroutine(HotPatchManager::Instance().StartDownLoadAB(BundleModuleEnum::Skin, [&] { done = true; }));
    ASSERT_TRUE(Until([&] { return done; }));
    downloading = "after";
  }

  // A view made as every caller makes it; its callbacks note the download that caused them
  // ("" before any download, "after" once the pass is over).
  Skin* View(int32_t id, bool icon, float size = 0, const std::string& label = "") {
    const std::string key = label.empty() ? std::to_string(id) + (icon ? " icon" : " object") : label;
    auto cb = SkinComponentBase::Callback([this, key](SkinComponentBase*) { woken[key].push_back(downloading); });
    engine::GameObject* go = icon ? AssetsManager::Instance().LoadSkinIcon(id, uiRoot->transform(), cb, size, size)
                                  : AssetsManager::Instance().LoadSkinObject(id, uiRoot->transform(), cb);
    return go ? go->GetComponent<Skin>() : nullptr;
  }
  static engine::SkeletonGraphic* Skeleton(engine::GameObject* obj, const std::string& path) {
    engine::Transform* t = obj ? obj->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
  }
  static std::pair<float, float> TrackRange(engine::SkeletonGraphic* sk) {
    auto entry = sk && sk->animationState() ? sk->animationState()->GetCurrent(0) : nullptr;
    return entry ? std::make_pair(entry->animationStart, entry->animationEnd) : std::make_pair(-1.0f, -1.0f);
  }
  static engine::Color32 SpritePixel(const engine::Sprite* s) {
    if (!s || !s->texture()) return {};
    const engine::Rect r = s->textureRect();
    return s->texture()->GetPixel32(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  }

  std::string downloading;
  std::map<std::string, std::vector<std::string>> woken;

 private:
  std::shared_ptr<AssetBundleSetting> savedSetting_;
};

TEST_F(SkinBundlesTest, ViewsWaitingForTheSkinModuleShowTheirItemsOnceTheHotUpdateBringsIt) {
  using Wake = std::vector<std::string>;
  // Nothing of the module is on the phone: every view waits with its loading mark.
  Skin* gem = View(1011, true);
  Skin* head = View(1201, true, 160);
  Skin* frame = View(1101, false);
  Skin* gone = View(1011, true, 0, "destroyed");
  for (Skin* s : {gem, head, frame, gone}) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->listening());
    EXPECT_TRUE(s->loadingObj->activeSelf());
  }
  // A view destroyed while it waits is heard no more.
  engine::Object::DestroyImmediate(gone->gameObject());

  HotUpdateSkinModule();
  if (HasFatalFailure()) return;

  // "itemicon" woke the icons only (the head's icon is its object, whose bundle came later);
  // only the bundle named by the id woke the object.
  EXPECT_EQ(woken["1011 icon"], (Wake{"", "itemicon"}));
  EXPECT_EQ(woken["1201 icon"], (Wake{"", "itemicon", "1201"}));
  EXPECT_EQ(woken["1101 object"], (Wake{"", "1101"}));
  EXPECT_EQ(woken["destroyed"], (Wake{""}));

  // The icon above the packaged ones: from ".../ItemIcon/" + id at the default size.
  EXPECT_EQ(gem->assetPath(), "Assets/GameData/GameHall/SkinSystem/ItemIcon/1011");
  ASSERT_NE(gem->iconImage->sprite(), nullptr);
  EXPECT_EQ(SpritePixel(gem->iconImage->sprite().get()), engine::Color32(240, 140, 20, 255));
  EXPECT_EQ(gem->iconImage->gameObject()->rectTransform()->sizeDelta, engine::Vector2(100, 100));
  EXPECT_TRUE(gem->iconImage->gameObject()->activeSelf());
  EXPECT_FALSE(gem->loadingObj->activeSelf());

  // The animated head asked for as a 160 x 160 icon: its object at 160/320, first under the
  // root, frozen at the middle of its track, the default frame around it.
  ASSERT_NE(head->SkinObj(), nullptr);
  EXPECT_EQ(head->spineRootTrans->localScale(), engine::Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(head->SkinObj()->transform()->parent(), head->spineRootTrans.Get());
  EXPECT_EQ(head->SkinObj()->transform()->GetSiblingIndex(), 0);
  engine::SkeletonGraphic* dance = Skeleton(head->SkinObj(), "1201/1201");
  ASSERT_NE(dance, nullptr);
  EXPECT_EQ(TrackRange(dance), std::make_pair(1.0f, 1.0f));
  EXPECT_TRUE(head->defaultHeadframe->activeSelf());
  EXPECT_FALSE(head->iconImage->gameObject()->activeSelf());
  EXPECT_FALSE(head->loadingObj->activeSelf());

  ASSERT_NE(frame->SkinObj(), nullptr);
  EXPECT_NE(Skeleton(frame->SkinObj(), "1101"), nullptr);
  EXPECT_FALSE(frame->loadingObj->activeSelf());

  // On the phone now: the same items load at once, without listening.
  Skin* gem2 = View(1011, true, 64);
  ASSERT_NE(gem2, nullptr);
  EXPECT_FALSE(gem2->listening());
  EXPECT_EQ(woken["1011 icon"].back(), "after");
  EXPECT_EQ(gem2->iconImage->gameObject()->rectTransform()->sizeDelta, engine::Vector2(64, 64));

  // Disabled: the head plays its whole track again.
  head->gameObject()->SetActive(false);
  EXPECT_EQ(TrackRange(dance), std::make_pair(0.0f, 2.0f));
  head->gameObject()->SetActive(true);

  // Released: object and template go back to their pools, and the next view takes them again.
  engine::GameObject* headObject = head->SkinObj();
  engine::GameObject* headTemplate = head->gameObject();
  head->Release();
  EXPECT_FALSE(head->listening());
  EXPECT_EQ(head->iconSize(), engine::Vector2(0, 0));
  EXPECT_FALSE(headTemplate->activeInHierarchy());
  Skin* again = View(1201, true, 160);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), headTemplate);
  EXPECT_EQ(again->SkinObj(), headObject);
  EXPECT_TRUE(again->SkinObj()->activeInHierarchy());
}

TEST_F(SkinBundlesTest, HeadsAndFramesMissingFromTheTableShowOnTheirOwnOnceTheirBundlesArrive) {
  auto* panel = engine::GameObject::CreateUI("Heads", uiRoot->transform());
  auto make = [&](const char* name, float size) {
    auto* go = engine::GameObject::CreateUI(name, panel->transform());
    go->rectTransform()->SetSizeDelta(engine::Vector2(size, size));
    go->AddComponent<engine::Image>();
    return go;
  };
  HeadCtrl* head = make("Head", 126)->AddComponent<HeadCtrl>();
  HeadFrameCtrl* animated = make("AnimatedFrame", 118)->AddComponent<HeadFrameCtrl>();
  HeadFrameCtrl* still = make("StillFrame", 236)->AddComponent<HeadFrameCtrl>();
  head->LoadHead("", 1201);
  animated->PlaySpine(1101, DefaultHeadFrameType::QiuQiuAndDomino);
  still->PlaySpine(1001);
  // Waiting: the defaults of each, the asked ids kept.
  EXPECT_TRUE(head->listening());
  ASSERT_NE(head->headImage()->sprite(), nullptr);
  EXPECT_EQ(head->headImage()->sprite()->name(), "defaultPhoto_1");
  EXPECT_TRUE(log.Contains("头像为空， 等待头像下载完成 在进行加载 "));
  for (auto [f, id, sprite] : {std::tuple{animated, 1101, "img_game_headframe"}, std::tuple{still, 1001, "img_home_headframe"}}) {
    EXPECT_TRUE(f->listening());
    EXPECT_EQ(f->frameId(), id);
    ASSERT_NE(f->headFrameImage()->sprite(), nullptr);
    EXPECT_EQ(f->headFrameImage()->sprite()->name(), sprite);
  }

  HotUpdateSkinModule();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([&] { return head->avatarObj() && animated->frameObj(); }));

  // The dynamic head: first among the control's children, scaled by 126/252, the picture under
  // it no longer seen.
  EXPECT_EQ(head->avatarObj()->transform()->parent(), head->transform());
  EXPECT_EQ(head->avatarObj()->transform()->GetSiblingIndex(), 0);
  EXPECT_FLOAT_EQ(head->avatarObj()->transform()->localScale().x, 0.5f);
  EXPECT_LT(head->headImage()->color().a, 0.01f);
  EXPECT_EQ(TrackRange(Skeleton(head->avatarObj(), "1201/1201")), std::make_pair(0.0f, 2.0f));
  // The animated frame: last among the children, scaled by 118/236, its image off.
  EXPECT_EQ(animated->frameObj()->transform()->GetSiblingIndex(), animated->transform()->childCount() - 1);
  EXPECT_FLOAT_EQ(animated->frameObj()->transform()->localScale().x, 0.5f);
  EXPECT_FALSE(animated->headFrameImage()->enabled());
  // The still frame item: its template from the bundle named by its id, in front of the image.
  ASSERT_TRUE(Until([&] { return still->frameObj() != nullptr; }));
  EXPECT_EQ(still->frameObj()->transform()->parent(), still->transform());
  EXPECT_FLOAT_EQ(still->frameObj()->transform()->localScale().x, 1.0f);
  auto* ring = still->frameObj()->GetComponent<engine::Image>();
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->sprite(), nullptr);
  EXPECT_EQ(SpritePixel(ring->sprite().get()).a, 0);  // a ring: clear in the middle
  EXPECT_FALSE(still->headFrameImage()->enabled());
  EXPECT_TRUE(log.Contains(" downlaod bundle Name:1001      mSkinData.id:1001"));
}


bool Near(engine::Color32 a, engine::Color32 b, int slack = 12) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

std::string SolidPng(engine::Color32 c) {
  engine::Texture2D t(16, 16, engine::TextureFormat::RGBA32, false);
  t.SetPixels32(std::vector<engine::Color32>(256, c));
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// The colour of the outermost opaque pixel on a sprite's middle row (a frame's ring).
engine::Color32 RingColour(const engine::Sprite* s) {
  const engine::Rect r = s->textureRect();
  const int y = static_cast<int>(r.y + r.height / 2);
  for (int x = static_cast<int>(r.x + r.width) - 1; x >= static_cast<int>(r.x); --x) {
    const engine::Color32 c = s->texture()->GetPixel32(x, y);
    if (c.a > 200) return c;
  }
  return {};
}

// Whether the screen's middle row of a rectangle, walked in from its right edge, meets the
// colour before it reaches the middle.
bool RingOnScreen(const engine::Texture2D& shot, const engine::RectInt& r, engine::Color32 colour) {
  const int y = r.y + r.height / 2;
  for (int x = r.x + r.width - 1; x > r.x + r.width / 2; --x)
    if (Near(shot.GetPixel32(x, y), colour, 20)) return true;
  return false;
}

// Four heads as the game's lists and tables draw them, rendered and checked by pixels: a face
// picture in a still frame, an animated head in an animated frame, the grey head of a player
// who left, and the default head in the game tables' frame.
TEST_F(SkinBundlesTest, FourHeadsAndTheirFramesOnScreen) {
  const engine::Color32 faceColour(200, 60, 60, 255), leftColour(60, 160, 220, 255);
  for (auto [path, colour] : {std::pair{"/faces/red.png", faceColour}, std::pair{"/faces/left.png", leftColour}}) {
    const std::string png = SolidPng(colour);
    peer->service.OnHttp(path, [png](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.contentType = "image/png";
      r.body = png;
      return r;
    });
  }
  HotUpdateSkinModule();
  if (HasFatalFailure()) return;

  auto* root = engine::GameObject::CreateUI("HeadPanel");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 500;
  root->rectTransform()->SetSizeDelta(engine::Vector2(960, 540));
  auto* bg = engine::GameObject::CreateUI("Background", root->transform());
  bg->rectTransform()->SetSizeDelta(engine::Vector2(960, 540));
  bg->AddComponent<engine::Image>()->SetColor(engine::Color(0.15f, 0.15f, 0.2f, 1));
  struct Cell {
    HeadCtrl* head;
    HeadFrameCtrl* frame;
  };
  auto cell = [&](int i) {
    auto* c = engine::GameObject::CreateUI("Cell" + std::to_string(i), root->transform());
    c->rectTransform()->SetAnchoredPosition(engine::Vector2(-330.0f + 220.0f * i, 0));
    c->rectTransform()->SetSizeDelta(engine::Vector2(180, 180));
    auto* h = engine::GameObject::CreateUI("Head", c->transform());
    h->rectTransform()->SetSizeDelta(engine::Vector2(126, 126));
    h->AddComponent<engine::Image>();
    auto* f = engine::GameObject::CreateUI("Frame", c->transform());
    f->rectTransform()->SetSizeDelta(engine::Vector2(160, 160));
    f->AddComponent<engine::Image>();
    return Cell{h->AddComponent<HeadCtrl>(), f->AddComponent<HeadFrameCtrl>()};
  };
  const Cell picture = cell(0), animated = cell(1), grey = cell(2), plain = cell(3);
  picture.head->LoadHead(peer->service.HttpsUrl("/faces/red.png"), 0);
  picture.frame->PlaySpine(1001);
  animated.head->LoadHead("", 1201);
  animated.frame->PlaySpine(1101);
  grey.head->LoadHead(peer->service.HttpsUrl("/faces/left.png"), 0);
  grey.frame->PlaySpine(1001);
  plain.head->LoadHead("unkown", 0);
  plain.frame->PlaySpine(0, DefaultHeadFrameType::QiuQiuAndDomino);
  const std::string redUrl = peer->service.HttpsUrl("/faces/red.png");
  ASSERT_TRUE(Until([&] {
    auto shown = [](HeadCtrl* h) { return h->headImage()->sprite() && h->headImage()->sprite()->name() != "defaultPhoto_1"; };
    return shown(picture.head) && shown(grey.head) && animated.head->avatarObj() && animated.frame->frameObj() &&
           picture.frame->frameObj() && grey.frame->frameObj();
  }));
  // The player left once the picture was shown.
  grey.head->SetGray();
  engine::Canvas::ForceUpdateCanvases();

  auto shot = testsupport::Screenshot("shop_four_heads");
  ASSERT_NE(shot, nullptr);
  auto centre = [&](const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return shot->GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
  };
  auto frameRect = [](const Cell& c) { return testsupport::ScreenRectOf(c.frame); };

  // The face picture in its own colours, inside the gold still frame of item 1001.
  EXPECT_TRUE(Near(centre(picture.head), faceColour));
  EXPECT_TRUE(RingOnScreen(*shot, frameRect(picture), engine::Color32(235, 190, 40, 255)));
  // The animated head's drawn face (its picture under it unseen) in the purple animated frame.
  EXPECT_TRUE(Near(centre(animated.head), engine::Color32(40, 200, 190, 255)));
  EXPECT_TRUE(RingOnScreen(*shot, frameRect(animated), engine::Color32(170, 60, 230, 255)));
  // The grey head: the picture's luminance in equal channels, not its colour.
  const engine::Color32 g = centre(grey.head);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_TRUE(Near(g, engine::Color32(137, 137, 137, 255), 3)) << int(g.r);
  // The default head in the game tables' default frame.
  auto def = Game::Hall::HeadManager::Instance().GetDefaultHeadSprite();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(plain.head->headImage()->sprite(), def);
  const engine::Rect dr = def->textureRect();
  EXPECT_TRUE(Near(centre(plain.head),
                   def->texture()->GetPixel32(static_cast<int>(dr.x + dr.width / 2), static_cast<int>(dr.y + dr.height / 2))));
  ASSERT_NE(plain.frame->headFrameImage()->sprite(), nullptr);
  EXPECT_EQ(plain.frame->headFrameImage()->sprite()->name(), HeadFrameCtrl::kGameFrame);
  EXPECT_TRUE(RingOnScreen(*shot, frameRect(plain), RingColour(plain.frame->headFrameImage()->sprite().get())));
}


// Animated heads on the phone: a late answer for an earlier head is given back, asking again
// for the head shown loads it anew, and grey follows the player across loads until reset.
TEST_F(SkinBundlesTest, AnimatedHeadsDropLateAnswersAndKeepTheirGreyUntilReset) {
  HotUpdateSkinModule();
  if (HasFatalFailure()) return;
  engine::Transform* pool = Trelm::AssetFramework::ObjectManager::Instance().RecyclePoolTrs.Get();
  ASSERT_NE(pool, nullptr);
  auto pooled = [pool](const std::string& name) {
    for (int i = 0; i < pool->childCount(); ++i)
      if (pool->GetChild(i)->gameObject()->name().rfind(name, 0) == 0) return true;
    return false;
  };
  auto* go = engine::GameObject::CreateUI("Head", uiRoot->transform());
  go->rectTransform()->SetSizeDelta(engine::Vector2(126, 126));
  go->AddComponent<engine::Image>();
  HeadCtrl* head = go->AddComponent<HeadCtrl>();
  auto shows = [&](const std::string& id) {
    engine::GameObject* obj = head->avatarObj();
    return obj && obj->name().rfind(id, 0) == 0 && obj->transform()->parent() == head->transform();
  };
  auto skeletonColour = [&] {
    engine::SkeletonGraphic* sk = Skeleton(head->avatarObj(), std::to_string(head->dynamicId()) + "/" +
                                                                  std::to_string(head->dynamicId()));
    return sk ? sk->color() : engine::Color(-1, -1, -1, -1);
  };

  // Two quick heads: only the second is shown; the first, answering too, goes back to the pool.
  head->LoadHead("", 1201);
  head->LoadHead("", 1202);
  ASSERT_TRUE(Until([&] { return shows("1202") && pooled("1201"); }));
  EXPECT_EQ(head->dynamicId(), 1202);
  for (int i = 0; i < head->transform()->childCount(); ++i)
    EXPECT_EQ(head->transform()->GetChild(i)->gameObject()->name().rfind("1201", 0), std::string::npos);

  // The head shown, asked for again (by a list that must not move): placed anew, frozen at the
  // middle of its track.
  EXPECT_EQ(TrackRange(Skeleton(head->avatarObj(), "1202/1202")), std::make_pair(0.0f, 2.0f));
  head->LoadHead("", 1202, true, true);
  ASSERT_TRUE(Until([&] { return shows("1202"); }));
  EXPECT_EQ(TrackRange(Skeleton(head->avatarObj(), "1202/1202")), std::make_pair(1.0f, 1.0f));

  // Grey while the next head is on its way: grey once it is shown, then on the following load.
  head->LoadHead("", 1201);
  head->SetGray();
  ASSERT_TRUE(Until([&] { return shows("1201"); }));
  EXPECT_EQ(skeletonColour(), engine::Color(0, 1, 1, 1));
  head->LoadHead("", 1202);
  ASSERT_TRUE(Until([&] { return shows("1202"); }));
  EXPECT_EQ(skeletonColour(), engine::Color(0, 1, 1, 1));
  // Reset, then the head whose object went back to the pool while grey: its own colours.
  head->RestDefaulte();
  EXPECT_FALSE(head->isGray());
  EXPECT_EQ(head->dynamicId(), 0);
  head->LoadHead("", 1201);
  ASSERT_TRUE(Until([&] { return shows("1201"); }));
  EXPECT_EQ(skeletonColour(), engine::Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace shoptest
