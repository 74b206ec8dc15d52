#pragma once
// The window fixture with the packaged item table (quick emojis are item rows of type 16) and
// the quick-chat phrase tables, table chat ports and send limit fresh for each test.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_chat.h"
#include "core/log_to_engine.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/resources/text_asset.h"
#include "ui/window_fixture.h"

namespace quickchattest {

class QuickChatTest : public uiframeworktest::WindowTest {
 protected:
  QuickChatTest() {
    coretest::LogToEngine();
    Trelm::Chat::GMMsgCtrl::Reset();
    Trelm::Chat::EmojiDefine::usingEmojiIds.clear();
    Trelm::Chat::EmojiHelper::Reset();
  }
  ~QuickChatTest() override {
    Trelm::Chat::GMMsgCtrl::Reset();
    Trelm::Chat::EmojiDefine::usingEmojiIds.clear();
    Trelm::Chat::EmojiHelper::Reset();
  }
  // Starts the window manager over the packed content and reads the item table.
  void StartChat(const std::vector<uiframeworktest::TemplateSpec>& windows = {}) {
    Trelm::Chat::RegisterQuickChatTemplateReaders();
    CopyContent("Assets/GameData/GameHall/SkinSystem/Config/GlobalItemConfig.txt");
    // Downloadable skins, each in a bundle named after its goods id.
    for (const char* id : {"30002", "1002", "30003"}) {
      CopyContent(std::string("Assets/GameData/GameHall/SkinSystem/Bubble/") + id + "/" + id + ".prefab");
      extraBundles += std::string(extraBundles.empty() ? "" : ", ") + R"({"name": ")" + id +
                      R"(", "assets": ["Assets/GameData/GameHall/SkinSystem/Bubble/)" + id + R"(/"]})";
    }
    CopyContent("Assets/GameData/GameHall/SkinSystem/QuickEmoji/30001/30001.prefab");
    extraBundles += R"(, {"name": "30001", "assets": ["Assets/GameData/GameHall/SkinSystem/QuickEmoji/30001/"]})";
    for (const char* g : {"Ludo", "Domino", "QiuQiu"}) {
      const std::string path = std::string("Assets/GameData/GameHall/Data/TxtData/Chat/") + g + ".json";
      if (auto it = phraseTables.find(g); it != phraseTables.end()) content.Write(path, it->second);
      else CopyContent(path);
    }
    extraBundles += std::string(extraBundles.empty() ? "" : ", ") +
                    R"({"name": "skincfg", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    Start(windows);
    ConfigConter::LoadGlobalItemConfig();
  }
  // A game's phrase table written instead of the packaged one (before StartChat).
  std::map<std::string, std::string> phraseTables;
  // Takes an installed bundle's files away, as if it were not downloaded yet, and puts them
  // back, as its download would.
  void TakeBundleAway(const std::string& name) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir.path() / "Origin"))
      if (e.is_regular_file() && e.path().stem() == name) awayBundles.push_back(e.path());
    for (const auto& p : awayBundles) std::filesystem::rename(p, p.string() + ".away");
  }
  void BringBundlesBack() {
    for (const auto& p : awayBundles) std::filesystem::rename(p.string() + ".away", p);
    awayBundles.clear();
  }
  std::vector<std::filesystem::path> awayBundles;
  // A skeleton graphic of the built-in emoji animations on the object.
  static engine::SkeletonGraphic* AddEmojiSkeleton(engine::GameObject* go) {
    auto* g = go->AddComponent<engine::SkeletonGraphic>();
    auto text = engine::Resources::Load<engine::TextAsset>("Spine/emoji");
    g->skeletonDataAsset = text ? engine::SkeletonData::FromJson(text->text()) : nullptr;
    g->Initialize(true);
    return g;
  }
  // An object of a template among the resources, under the UI root.
  engine::GameObject* Instantiate(const std::string& path) {
    auto tpl = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(tpl, nullptr) << path;
    return tpl ? tpl->Instantiate(uiRoot->transform()) : nullptr;
  }
  // Announces a finished bundle download.
  static void Finish(const std::string& name) {
    Trelm::AssetFramework::DownLoadAssetBundle bundle("", "", "");
    bundle.m_FileNameWithoutExt = name;
    Trelm::AssetFramework::HotPatchManager::Instance().DownLoadAssetBundleFinish.Invoke(&bundle);
  }
};

}  // namespace quickchattest
