// The world chat window over the loopback hall server: opened by the hall's hook, driven by
// injected pointer events, its strip and items checked on screen.
#include <gtest/gtest.h>

#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/render/camera.h"
#include "hall/hall_hooks.h"
#include "ui/widgets/tab_menu.h"
#include "social/chat/world/world_chat_window.h"
#include "social/world/world_chat_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace worldchattest {
namespace {

using Game::Hall::HallHooks;
using Game::Hall::TabooWorldChatWindow;
using Game::Hall::WorldChatEnum;
using Game::Hall::WorldChatInvitationMsgItem;
using Game::Hall::WorldChatMsgItem;
using Game::Hall::WorldChatMsgItemBase;
using Game::Hall::WorldChatWindow;

class WorldChatWindowTest : public WorldChatTest {
 protected:
  void SetUp() override {
    CopyWindows({"WorldChatWindow", "TabooWorldChatWindow", "WorldChatEmojiSelectWindow"});
    WorldChatTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  // The window as the hall opens it.
  WorldChatWindow* Open() {
    HallHooks::openWorldChatWindow();
    Frame();
    return ui().GetWindw<WorldChatWindow>();
  }
  template <class T>
  T* Part(WorldChatWindow* w, const char* name) {
    return w->data()->Bound<T>(name);
  }
  engine::GameObject* Obj(WorldChatWindow* w, const char* name) { return w->data()->BoundObject(name); }
  engine::Vector2 ScreenCentre(engine::GameObject* obj) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    obj->rectTransform()->GetWorldCorners(c);
    engine::Camera* cam = ui().UICamera();
    const auto a = engine::RectTransformUtility::WorldToScreenPoint(cam, c[0]);
    const auto b = engine::RectTransformUtility::WorldToScreenPoint(cam, c[2]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    es->InjectClick(ScreenCentre(obj));
    Frame();
  }
  // The list's shown items of a kind.
  template <class T>
  std::vector<T*> Shown(WorldChatWindow* w, const char* list) {
    std::vector<T*> out;
    auto* content = Obj(w, list)->transform()->Find("Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::GameObject* go = content->GetChild(i)->gameObject();
      if (!go->activeInHierarchy()) continue;
      if (auto* item = go->GetComponent<T>(); item && item->inited()) out.push_back(item);
    }
    return out;
  }
  void Type(WorldChatWindow* w, const std::string& text) {
    auto* input = Part<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro>(w, "ContentTrelm_EmojiInputFiledPro");
    ASSERT_NE(input, nullptr);
    input->mInputField.Get()->SetText(text);
    Frame();
  }
  std::string Typed(WorldChatWindow* w) {
    return Part<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro>(w, "ContentTrelm_EmojiInputFiledPro")->mtext();
  }
  engine::EventSystem* es = nullptr;
};

TEST_F(WorldChatWindowTest, TheStripShowsTheTwoNewestLines) {
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  EXPECT_EQ(w->StripText(), "No messages yet");
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Publish(Line(kOther, 1, "hello world chat", now));
  EXPECT_EQ(w->StripText(), "Other : hello wo...");
  Publish(Line(kOther, 2, "20001", now, C::Emoji));
  EXPECT_EQ(w->StripText(), "Other : hello wo...\nOther : [Emoji]");
  Publish(Line(kOther, 3, "hi", now));
  EXPECT_EQ(w->StripText(), "Other : [Emoji]\nOther : hi");
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("world_chat_strip"), nullptr);
  auto* strip = Part<Trelm_EmojiFramework::Trelm_EmojiTextPro>(w, "AbridgeMsgTextText");
  EXPECT_TRUE(testsupport::DrawsText(strip, "Other : [Emoji]\nOther : hi", testsupport::Ink::LighterThan(150)));
  // The hall hides it on the way to the start screen.
  HallHooks::hideWorldChatWindow();
  Frame();
  EXPECT_FALSE(w->Visible);
}

TEST_F(WorldChatWindowTest, TheFullViewSlidesInAndOpensOnTheTabOfTheLatestNews) {
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  Publish(Invitation(kOther, "8080", 80, TimeHelper::GetServerTimeMs()));
  engine::GameObject* root = Obj(w, "ChatMsgRootObj");
  EXPECT_FALSE(root->activeSelf());
  Tap(Obj(w, "MsgInfoButton"));
  ASSERT_TRUE(root->activeSelf());
  EXPECT_EQ(w->currentTab(), WorldChatEnum::WorldInviation);
  EXPECT_TRUE(Obj(w, "InvitationRootObj")->activeSelf());
  EXPECT_FALSE(Obj(w, "WorldChatRootObj")->activeSelf());
  auto* group = root->GetComponent<engine::CanvasGroup>();
  // One frame (1/64 s) into the 0.3 s slide from -1000.
  EXPECT_LT(root->rectTransform()->anchoredPosition.x, -850);
  EXPECT_GT(root->rectTransform()->anchoredPosition.x, -1000);
  Run(0.15f);
  EXPECT_GT(root->rectTransform()->anchoredPosition.x, -1000);
  EXPECT_LT(root->rectTransform()->anchoredPosition.x, 0);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.9f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(root->rectTransform()->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // The invitation is listed; another player's shows its join button.
  auto items = Shown<WorldChatInvitationMsgItem>(w, "InvitationScrollLoopListView2");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0]->joinButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(items[0]->expiredObj.Get()->activeSelf());
  chat()->ModifyInvitationMsgRoomStateByRoomId(80, Game::Hall::WorldChatRoomState::AlreadyJoin);
  Frame();
  items = Shown<WorldChatInvitationMsgItem>(w, "InvitationScrollLoopListView2");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FALSE(items[0]->joinButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(items[0]->expiredObj.Get()->activeSelf());

  // Closed, a chat line arrives, opened again: the World tab.
  Tap(Obj(w, "CloseButton"));
  Run(0.35f);
  EXPECT_FALSE(root->activeSelf());
  Publish(Line(kOther, 9, "back to chat", TimeHelper::GetServerTimeMs()));
  Tap(Obj(w, "ChatButton"));
  EXPECT_EQ(w->currentTab(), WorldChatEnum::WorldChat);
  EXPECT_TRUE(Obj(w, "WorldChatRootObj")->activeSelf());
}

TEST_F(WorldChatWindowTest, OwnLinesShowTheirSendStateAndATapOnTheErrorResends) {
  WorldChatWindow* w = Open();
  Join(1, 0);
  Publish(Line(kOther, 1, "from someone else", TimeHelper::GetServerTimeMs()));
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  Type(w, "mine");
  EXPECT_TRUE(Obj(w, "SendButton")->activeSelf());
  EXPECT_FALSE(Obj(w, "NoSendObj")->activeSelf());
  Tap(Obj(w, "SendButton"));
  ASSERT_TRUE(SendArrived(1));
  EXPECT_EQ(Typed(w), "");
  Frame();
  auto items = Shown<WorldChatMsgItem>(w, "ChatMsgScrollLoopListView2");
  ASSERT_EQ(items.size(), 2u);
  WorldChatMsgItem* other = items[0]->isOwn ? items[1] : items[0];
  WorldChatMsgItem* own = items[0]->isOwn ? items[0] : items[1];
  ASSERT_TRUE(own->isOwn);
  EXPECT_EQ(own->gameObject()->name().rfind("SelfPrefab", 0), 0u) << own->gameObject()->name();
  EXPECT_TRUE(own->sending.Get()->activeSelf());
  EXPECT_FALSE(own->sendError.Get()->activeSelf());
  EXPECT_FALSE(other->sending.Get()->activeSelf());
  EXPECT_FALSE(other->sendError.Get()->activeSelf());
  Answer(10400, Sends()[0].msg());
  Frame();
  EXPECT_FALSE(own->sending.Get()->activeSelf());
  EXPECT_TRUE(own->sendError.Get()->activeSelf());
  Tap(own->sendError.Get());
  ASSERT_TRUE(SendArrived(2));
  EXPECT_TRUE(own->sending.Get()->activeSelf());
  EXPECT_FALSE(own->sendError.Get()->activeSelf());
  EXPECT_EQ(data()->ChatMsgList.back()->state, WorldChatSendState::Sending);
  EXPECT_FALSE(other->sendError.Get()->activeSelf());
  // A player's text goes through the player form: markup shows as typed.
  EXPECT_TRUE(other->msgText.Get()->playerText());
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("world_chat_full_view"), nullptr);
  EXPECT_TRUE(testsupport::DrawsText(other->msgText.Get(), "from someone else", testsupport::Ink::DarkerThan(120)));
  auto* tabs = Part<TabMenu>(w, "TabsRootTabMenu");
  ASSERT_EQ(tabs->tabItems.size(), 2u);
  EXPECT_TRUE(testsupport::DrawsText(tabs->tabItems[0].Get()->onText.Get(), "World", testsupport::Ink::LighterThan(150)));
}

TEST_F(WorldChatWindowTest, RefusedSendsClearTheInputExceptForFrequency) {
  WorldChatWindow* w = Open();
  Join(1, 30);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  Type(w, "first");
  Tap(Obj(w, "SendButton"));
  Type(w, "too soon");
  Tap(Obj(w, "SendButton"));
  EXPECT_EQ(Typed(w), "too soon");
  EXPECT_EQ(ToastText().rfind("Wait ", 0), 0u) << ToastText();
  Join(9, 0);
  Type(w, "low level");
  Tap(Obj(w, "SendButton"));
  EXPECT_EQ(Typed(w), "");
  EXPECT_EQ(ToastText(), "Level 9 needed");
}

TEST_F(WorldChatWindowTest, ALineWhileScrolledUpShowsTheNewMessageButtonUntilTheListIsNearTheBottom) {
  WorldChatWindow* w = Open();
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  std::vector<C::ChatMsg> history;
  for (int i = 0; i < 30; ++i) history.push_back(Line(kOther, 100 + i, "line " + std::to_string(i), now));
  Join(1, 0, history);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  auto* list = Part<engine::LoopListView2>(w, "ChatMsgScrollLoopListView2");
  list->MovePanelToItemIndex(0);
  list->scrollRect()->SetVerticalNormalizedPosition(1);
  Frame();
  EXPECT_FALSE(w->chatAtBottom());
  Publish(Line(kOther, 500, "new one", now));
  EXPECT_TRUE(Obj(w, "NewMessageButton")->activeSelf());
  // A drag towards the bottom hides it once within 0.05.
  list->scrollRect()->SetVerticalNormalizedPosition(0.04f);
  Frame();
  EXPECT_TRUE(w->chatAtBottom());
  EXPECT_FALSE(Obj(w, "NewMessageButton")->activeSelf());
  // Scrolled up again, the own new line scrolls down.
  list->scrollRect()->SetVerticalNormalizedPosition(1);
  Frame();
  ASSERT_FALSE(w->chatAtBottom());
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "scroll me down", -1), 0);
  Frame();
  EXPECT_TRUE(w->chatAtBottom());
}

TEST_F(WorldChatWindowTest, TheBanAnswerOpensTheBanWindowWithItsText) {
  Open();
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "banned", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  Answer(10404, Sends()[0].msg(), 4, 60000);
  auto* ban = ui().GetWindw<TabooWorldChatWindow>();
  ASSERT_NE(ban, nullptr);
  EXPECT_EQ(ban->Content().rfind("Banned: reason 4 until ", 0), 0u) << ban->Content();
}

TEST_F(WorldChatWindowTest, TheHallOpensItOnEntryAndAnInvitationsJoinButtonRestsTwoSeconds) {
  logic()->EnterHallWorld();
  Frame();
  WorldChatWindow* w = ui().GetWindw<WorldChatWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible);
  Join(1, 0);
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Publish(Invitation(kUserId, "1111", 11, now));
  Publish(Invitation(kOther, "2222", 22, now));
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  ASSERT_EQ(w->currentTab(), WorldChatEnum::WorldInviation);
  auto items = Shown<WorldChatInvitationMsgItem>(w, "InvitationScrollLoopListView2");
  ASSERT_EQ(items.size(), 2u);
  WorldChatInvitationMsgItem* mine = items[0]->inv->roomNo == "1111" ? items[0] : items[1];
  WorldChatInvitationMsgItem* theirs = mine == items[0] ? items[1] : items[0];
  EXPECT_EQ(mine->gameObject()->name().rfind("SelfPrefab", 0), 0u);
  EXPECT_FALSE(mine->joinButton.Get()->gameObject()->activeSelf());
  ASSERT_TRUE(theirs->joinButton.Get()->gameObject()->activeSelf());
  calls.clear();
  Tap(theirs->joinButton.Get()->gameObject());
  EXPECT_EQ(calls, std::vector<std::string>{"joinFriendRoom 2222 22"});
  EXPECT_FALSE(theirs->joinButton.Get()->interactable());
  Tap(theirs->joinButton.Get()->gameObject());
  EXPECT_EQ(calls.size(), 1u);
  RunLive(2.2f, 0.1f);
  EXPECT_TRUE(theirs->joinButton.Get()->interactable());
  Tap(theirs->joinButton.Get()->gameObject());
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(WorldChatWindowTest, TheOtherTabsRedDotShowsNewsUntilThatTabIsSelected) {
  WorldChatWindow* w = Open();
  Join(1, 0);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  ASSERT_EQ(w->currentTab(), WorldChatEnum::WorldChat);
  auto* tabs = Part<TabMenu>(w, "TabsRootTabMenu");
  ASSERT_EQ(tabs->tabItems.size(), 2u);
  auto badge = [&](size_t i) {
    engine::Transform* t = tabs->tabItems[i].Get()->transform()->Find("RedDot/Badge");
    return t && t->gameObject()->activeSelf();
  };
  EXPECT_FALSE(badge(1));
  Publish(Invitation(kOther, "31", 31, TimeHelper::GetServerTimeMs()));
  EXPECT_TRUE(badge(1));
  EXPECT_FALSE(badge(0));
  Tap(tabs->tabItems[1].Get()->gameObject());
  EXPECT_EQ(w->currentTab(), WorldChatEnum::WorldInviation);
  EXPECT_FALSE(badge(1));
  Publish(Line(kOther, 30, "a line", TimeHelper::GetServerTimeMs()));
  EXPECT_TRUE(badge(0));
  EXPECT_FALSE(badge(1));
}

TEST_F(WorldChatWindowTest, TheEmojiButtonNeedsTheLevelAndEmptySlotsShowNoneAndIgnoreTaps) {
  WorldChatWindow* w = Open();
  Join(9, 0);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  Tap(Obj(w, "EmojiButton"));
  EXPECT_EQ(ToastText(), "Level 9 needed");
  EXPECT_EQ(ui().GetWindw<Game::Hall::WorldChatEmojiSelectWindow>(), nullptr);
  Join(1, 0);
  Tap(Obj(w, "EmojiButton"));
  auto* pick = ui().GetWindw<Game::Hall::WorldChatEmojiSelectWindow>();
  ASSERT_NE(pick, nullptr);
  Frame();
  ASSERT_EQ(pick->items.size(), 8u);
  for (const auto& weak : pick->items) {
    Game::Hall::WorldChatEmojiCfgItem* slot = weak.Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->Empty());
    EXPECT_TRUE(slot->none.Get()->activeSelf());
  }
  Tap(pick->items[0].Get()->gameObject());
  Frame();
  EXPECT_TRUE(Sends().empty());
  EXPECT_TRUE(data()->ChatMsgList.empty());
}

// Where another player's card opens, by the item's world height.
TEST(WorldChatItemTest, TheCardOpensBelowHighItemsAndAboveLowOnes) {
  struct Case {
    float y, expected;
  };
  for (const Case& c : {Case{300, 297.2f}, Case{274.5f, 271.7f}, Case{274, 274.8f}, Case{-10, -9.2f}}) {
    const auto p = WorldChatMsgItemBase::CardPosition({5, c.y, 3});
    EXPECT_FLOAT_EQ(p.x, 4.4f);
    EXPECT_FLOAT_EQ(p.y, c.expected) << c.y;
    EXPECT_FLOAT_EQ(p.z, 3);
  }
}

}  // namespace
}  // namespace worldchattest
