#pragma once
// The window fixture with the packaged item table (quick emojis are item rows of type 16) and
// the quick-chat phrase tables, table chat ports and send limit fresh for each test.
#include "assets/config/config_conter.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_chat.h"
#include "core/log_to_engine.h"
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
    for (const char* g : {"Ludo", "Domino", "QiuQiu"})
      CopyContent(std::string("Assets/GameData/GameHall/Data/TxtData/Chat/") + g + ".json");
    extraBundles += std::string(extraBundles.empty() ? "" : ", ") +
                    R"({"name": "skincfg", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    Start(windows);
    ConfigConter::LoadGlobalItemConfig();
  }
};

}  // namespace quickchattest
