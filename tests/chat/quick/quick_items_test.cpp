// Quick-chat items on their buttons, sending through fixture table ports or to the private
// chat while the social window is open.
#include <gtest/gtest.h>

#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/quick_hooks.h"
#include "chat/quick/quick_items.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/image.h"
#include "engine/transform.h"
#include "quick_fixture.h"
#include "ui/framework/ui_hooks.h"

namespace {

using namespace Trelm::Chat;
using Trelm::UIFramwork::UIHooks;

// Builds emoji items by hand, invokes their buttons' click events and checks what reaches the
// table ports, the private chat and the event reports. SetUp swaps the process-wide hooks for
// lambdas that append to the fixture's vectors, and installs a recording port for each of three
// worlds. WorldManager::curWorldEnum picks the port that serves a tap, so a test sets it before
// tapping, while socialOpen diverts the tap to the private chat. The later tests leave sending
// aside and follow what an item shows and who owns its bought emoji object.
struct Sent {
  std::string text;
  int32_t type;
  bool forced;
};
struct Reported {
  int32_t id;
  std::map<std::string, std::string> data;
};

class QuickItemsTest : public quickchattest::QuickChatTest {
 protected:
  void SetUp() override {
    // Comes before any item is made: it registers the template readers, packs the 30001 prefab in
    // a bundle of its own and loads the item table.
    StartChat();
    // Kept so that TearDown can put them back: the replacements capture this and would dangle once
    // the fixture is destroyed.
    savedReport_ = UIHooks::reportEvent;
    savedSocial_ = QuickChatHooks::socialWindowOpen;
    savedPrivate_ = QuickChatHooks::sendPrivateMessage;
    UIHooks::reportEvent = [this](Trelm::UIFramwork::ReportEventID id, Trelm::UIFramwork::ReportEventType,
                                  const std::map<std::string, std::string>* d) {
      // The parameters come by pointer and are copied, with null stored as an empty map, so a
      // check through data.at() throws instead of reading through null.
      reports.push_back({static_cast<int32_t>(id), d ? *d : std::map<std::string, std::string>()});
    };
    QuickChatHooks::socialWindowOpen = [this] { return socialOpen; };
    // This hook carries no forced flag; the false only fills the field of the shared Sent struct.
    QuickChatHooks::sendPrivateMessage = [this](const std::string& t, int32_t kind) { privates.push_back({t, kind, false}); };
    for (WorldEnum w : {WorldEnum::LudoWorld, WorldEnum::DominoWorld, WorldEnum::QiuQiuWorld}) {
      auto port = std::make_shared<TableChatPort>();
      port->send = [this](const std::string& t, int32_t type, bool forced) { sent.push_back({t, type, forced}); };
      // The world is captured by value because the port outlives the loop iteration. Its number in
      // the report shows which port served the tap.
      port->reportParameters = [w] { return std::map<std::string, std::string>{{"world", std::to_string(static_cast<int>(w))}}; };
      GMMsgCtrl::InstallPort(w, port);
    }
    EventManager::Instance().ChatRefresh.AddListener(this, &QuickItemsTest::OnRefresh);
  }
  void TearDown() override {
    EventManager::Instance().ChatRefresh.RemoveListener(this, &QuickItemsTest::OnRefresh);
    UIHooks::reportEvent = savedReport_;
    QuickChatHooks::socialWindowOpen = savedSocial_;
    QuickChatHooks::sendPrivateMessage = savedPrivate_;
  }

  // An emoji item as the quick-chat templates build it.
  EmojiItem* MakeEmojiItem() {
    // The tests read item->button and item->emojiSkeleton, which nothing here assigns, so the item
    // finds them itself. That is why EmojiItem is added last, after the button and the named
    // children.
    auto* go = engine::GameObject::CreateUI("Item", uiRoot->transform());
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    AddEmojiSkeleton(engine::GameObject::CreateUI("Img", go->transform()));
    for (const char* n : {"Root", "Line", "None"}) engine::GameObject::CreateUI(n, go->transform());
    return go->AddComponent<EmojiItem>();
  }
  // Invokes the click event directly, so no event system, pointer position or screen layout is
  // involved.
  void Tap(FastItemBase* item) { item->button->onClick.Invoke(); }
  void OnRefresh(bool v) { refreshes.push_back(v); }

  bool socialOpen = false;
  std::vector<Sent> sent, privates;
  std::vector<Reported> reports;
  std::vector<bool> refreshes;

 private:
  decltype(UIHooks::reportEvent) savedReport_;
  decltype(QuickChatHooks::socialWindowOpen) savedSocial_;
  decltype(QuickChatHooks::sendPrivateMessage) savedPrivate_;
};

TEST_F(QuickItemsTest, TableSendsAndReportsByWorld) {
  struct Case {
    WorldEnum world;
    std::string key;
    ChatType type;
    Sent wire;
    int32_t report;
    std::string id;
  };
  // The wire type of an emoji is 2 in all three worlds, while a phrase goes out as 3 in Ludo and
  // Domino but as 1 in QiuQiu. The reported id is the item's number for an emoji, 2706 for
  // common_phiz_like and 30001 for common_phiz_30001, and the key itself for a phrase.
  const Case cases[] = {
      {WorldEnum::LudoWorld, "common_phiz_like", ChatType::Emoji, {"common_phiz_like", 2, true}, 10116, "2706"},
      {WorldEnum::LudoWorld, "ludo_hi", ChatType::Phrase, {"ludo_hi", 3, true}, 10115, "ludo_hi"},
      {WorldEnum::DominoWorld, "common_phiz_30001", ChatType::Emoji, {"common_phiz_30001", 2, true}, 10116, "30001"},
      {WorldEnum::DominoWorld, "domino_hi", ChatType::Phrase, {"domino_hi", 3, true}, 10115, "domino_hi"},
      // QiuQiu tells emojis by their name, and keeps its own chat ban.
      {WorldEnum::QiuQiuWorld, "common_phiz_like", ChatType::Phrase, {"common_phiz_like", 2, false}, 10116, "2706"},
      {WorldEnum::QiuQiuWorld, "qq_hi", ChatType::Phrase, {"qq_hi", 1, false}, 10115, "qq_hi"},
  };
  auto* item = MakeEmojiItem();
  for (const auto& c : cases) {
    WorldManager::curWorldEnum = c.world;
    // Emptied for each case, so that the size checks below count this one tap.
    sent.clear();
    reports.clear();
    item->SetBasicInfo(c.key, c.type);
    item->FastItemBase::SetBasicInfo(c.key, c.type);  // phrases too: the base's click is shared
    Tap(item);
    ASSERT_EQ(sent.size(), 1u) << c.key;
    EXPECT_EQ(sent[0].text, c.wire.text);
    EXPECT_EQ(sent[0].type, c.wire.type) << c.key;
    EXPECT_EQ(sent[0].forced, c.wire.forced) << c.key;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, c.report) << c.key;
    EXPECT_EQ(reports[0].data.at("id"), c.id) << c.key;
    EXPECT_EQ(reports[0].data.at("world"), std::to_string(static_cast<int>(c.world)));
  }
  EXPECT_TRUE(privates.empty());
}

TEST_F(QuickItemsTest, ElsewhereOnlyALogLineAndTheSocialWindowTakesEveryItemAsAnEmoji) {
  auto* item = MakeEmojiItem();
  item->SetBasicInfo("common_phiz_like", ChatType::Emoji);
  // SetUp installs no port for this world, so the tap has nowhere to send and reports nothing
  // either.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  Tap(item);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(reports.empty());
  EXPECT_GE(log.Count("umengMsg________________"), 1u);

  // Now the Ludo port is there but is passed over. The Phrase type is overridden too: the message
  // goes out as kind 2, ChatRefresh fires once with true, and the report is 10166 instead of the
  // table's 10116.
  socialOpen = true;
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  item->FastItemBase::SetBasicInfo("common_phiz_surprise", ChatType::Phrase);
  Tap(item);
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(privates.size(), 1u);
  EXPECT_EQ(privates[0].text, "common_phiz_surprise");
  EXPECT_EQ(privates[0].type, 2);
  EXPECT_EQ(refreshes, std::vector<bool>{true});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, 10166);
  EXPECT_EQ(reports[0].data.at("id"), "2708");
}

TEST_F(QuickItemsTest, ARefusedSendIsStillReported) {
  // The table's send passes the limit, as the connections do.
  auto port = std::make_shared<TableChatPort>();
  int passed = 0;
  // The lambda holds passed by reference while the port stays installed after this body returns,
  // so nothing may tap during teardown.
  port->send = [&](const std::string&, int32_t, bool) { passed += GMMsgCtrl::TryPassSendInterval() ? 1 : 0; };
  GMMsgCtrl::InstallPort(WorldEnum::LudoWorld, port);
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  auto* item = MakeEmojiItem();
  item->SetBasicInfo("common_phiz_like", ChatType::Emoji);
  // Seven taps with no time passing between them: the limit lets five through and refuses two, yet
  // all seven are reported.
  for (int i = 0; i < 7; ++i) Tap(item);
  EXPECT_EQ(passed, 5);
  EXPECT_EQ(reports.size(), 7u);
}

TEST_F(QuickItemsTest, EmojiItemShowsABuiltInStillOrAPlaceholder) {
  auto* item = MakeEmojiItem();
  auto* img = ChildObject(item->gameObject(), "Img");
  auto* none = ChildObject(item->gameObject(), "None");
  auto* root = ChildObject(item->gameObject(), "Root");
  item->SetBasicInfo("common_phiz_like", ChatType::Emoji);
  EXPECT_TRUE(img->activeSelf());
  EXPECT_FALSE(none->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  auto entry = item->emojiSkeleton->animationState()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->AnimationName(), "xihuan");
  EXPECT_TRUE(entry->loop);
  // Start and end are both half the duration, so the looping track has no length and holds one
  // frame: a 2 s animation would stand at 1 s.
  EXPECT_FLOAT_EQ(entry->animationStart, entry->animation->duration * 0.5f);
  EXPECT_FLOAT_EQ(entry->animationEnd, entry->animationStart);
  EXPECT_TRUE(item->button->interactable());

  // A key that names no emoji shows the placeholder and turns the button off.
  item->SetBasicInfo("hello", ChatType::Emoji);
  EXPECT_FALSE(img->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(none->activeSelf());
  EXPECT_FALSE(item->button->interactable());

  // A bought emoji whose bundle is not there waits for it; other bundles are ignored; its own
  // shows it, frozen as a still.
  TakeBundleAway("30001");
  item->SetBasicInfo("common_phiz_30001", ChatType::Emoji);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(item->goods.goodsEmojiId, 30001);
  EXPECT_EQ(item->goods.goodsEmojiObj.Get(), nullptr);
  // The files return before the bundle is announced, because the item loads from them on that
  // event. Their return alone loads nothing.
  BringBundlesBack();
  Finish("skins");
  // Begins with the awaited id, so it would slip through if names were compared by prefix.
  Finish("30001x");
  EXPECT_EQ(item->goods.goodsEmojiObj.Get(), nullptr);
  Finish("30001");
  ASSERT_NE(item->goods.goodsEmojiObj.Get(), nullptr);
  EXPECT_EQ(item->goods.goodsEmojiObj->transform()->parent(), root->transform());
  EXPECT_FALSE(item->goods.waiting());
  item->SetLine(false);
  EXPECT_FALSE(ChildObject(item->gameObject(), "Line")->activeSelf());
}

TEST_F(QuickItemsTest, ADestroyedItemLetsItsBoughtEmojiGoAndThePoolNeverHandsItOut) {
  auto* item = MakeEmojiItem();
  item->SetBasicInfo("common_phiz_30001", ChatType::Emoji);
  engine::GameObject* bought = item->goods.goodsEmojiObj.Get();
  ASSERT_NE(bought, nullptr);
  // Read while the object still exists; after the destruction the pointer may only be handed to
  // IsAlive together with this id.
  const int32_t boughtId = bought->GetInstanceID();
  engine::Object::DestroyImmediate(item->gameObject());
  Step();
  EXPECT_FALSE(engine::Object::IsAlive(bought, boughtId));  // went with the item
  // The next item gets a live object of its own, not the destroyed one from the pool.
  auto* other = MakeEmojiItem();
  other->SetBasicInfo("common_phiz_30001", ChatType::Emoji);
  engine::GameObject* next = other->goods.goodsEmojiObj.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(engine::Object::IsAlive(next));
  // Compares ids, not pointers, since a new object may be allocated at the old one's address.
  EXPECT_NE(next->GetInstanceID(), boughtId);
  EXPECT_EQ(log.Count("对象不是ObjectManager创建的"), 0u);
  // Let go normally, it goes back to the pool and comes out again.
  other->ReleaseGoodsEmoji();
  other->SetBasicInfo("common_phiz_30001", ChatType::Emoji);
  // Here the pointer is enough: a released object is not destroyed, so the same address means the
  // same object.
  EXPECT_EQ(other->goods.goodsEmojiObj.Get(), next);
}

}  // namespace
