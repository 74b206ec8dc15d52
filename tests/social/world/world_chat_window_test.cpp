// The world chat window over the loopback hall server: opened by the hall's hook, driven by
// injected pointer events, its strip and items checked on screen.
#include <gtest/gtest.h>

#include "net/protocol/friend_room.pb.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_input_field.h"
#include "chat/quick/chat_skins.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "shop/install_shop.h"
#include "shop/skin/skin.h"
#include "shop/skin/skin_data_mgr.h"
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
#include "support/player_card.h"
#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "shop/profile/game_player_info_window.h"

namespace worldchattest {
namespace {

using Game::Hall::HallHooks;
using Game::Hall::TabooWorldChatWindow;
using Game::Hall::WorldChatEnum;
using Game::Hall::WorldChatInvitationMsgItem;
using Game::Hall::WorldChatMsgItem;
using Game::Hall::WorldChatMsgItemBase;
using Game::Hall::WorldChatWindow;

// Tests act through the hall's hooks and injected clicks and read the result from the window's
// bound objects. The helpers take the window and look a part up by its bound name at each call, so
// nothing but the event system is kept between steps.
class WorldChatWindowTest : public WorldChatTest {
 protected:
  // The window files are copied before the base set-up runs, and the event system is made after
  // it. A fatal assertion in the base set-up only leaves that function, so the failure has to be
  // asked for here before going on.
  void SetUp() override {
    CopyWindows({"WorldChatWindow", "TabooWorldChatWindow", "WorldChatEmojiSelectWindow"});
    WorldChatTest::SetUp();
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  // The window as the hall opens it.
  WorldChatWindow* Open() {
    // The hook returns nothing, so the window is looked up after a frame has run. The result can
    // be null, and tests that go on to use it directly should assert it first.
    HallHooks::openWorldChatWindow();
    Frame();
    return ui().GetWindw<WorldChatWindow>();
  }
  template <class T>
  T* Part(WorldChatWindow* w, const char* name) {
    // The type and the bound name must both fit what the window's prefab binds. Obj below does the
    // same lookup when only the game object is wanted.
    return w->data()->Bound<T>(name);
  }
  engine::GameObject* Obj(WorldChatWindow* w, const char* name) { return w->data()->BoundObject(name); }
  engine::Vector2 ScreenCentre(engine::GameObject* obj) {
    // Layout changes that are still pending would leave the corners at their old place, so the
    // canvases are brought up to date before the corners are read.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    obj->rectTransform()->GetWorldCorners(c);
    engine::Camera* cam = ui().UICamera();
    // Corners 0 and 2 lie diagonally opposite, so the middle between their screen points is the
    // centre of the rectangle. Corners at (100, 40) and (180, 80) give (140, 60).
    const auto a = engine::RectTransformUtility::WorldToScreenPoint(cam, c[0]);
    const auto b = engine::RectTransformUtility::WorldToScreenPoint(cam, c[2]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  // The click goes to a screen position rather than to the object, so an object that is covered or
  // off the screen does not get it. The assertion for null ends only this helper, and the calling
  // test carries on with the failure recorded.
  void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    es->InjectClick(ScreenCentre(obj));
    // One frame has already run when Tap returns, so anything the click starts, such as a slide,
    // is one frame along by then.
    Frame();
  }
  // The list's shown items of a kind.
  template <class T>
  std::vector<T*> Shown(WorldChatWindow* w, const char* list) {
    std::vector<T*> out;
    // Items come back in child order under Content, which need not be the order of the messages.
    // Callers therefore tell them apart by owner, room number or sender, not by index.
    auto* content = Obj(w, list)->transform()->Find("Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::GameObject* go = content->GetChild(i)->gameObject();
      // Items that are not in use can remain as inactive children, and counting them would spoil
      // the size checks in the tests.
      if (!go->activeInHierarchy()) continue;
      if (auto* item = go->GetComponent<T>(); item && item->inited()) out.push_back(item);
    }
    return out;
  }
  void Type(WorldChatWindow* w, const std::string& text) {
    auto* input = Part<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro>(w, "ContentTrelm_EmojiInputFiledPro");
    ASSERT_NE(input, nullptr);
    // This replaces the whole text instead of adding to it, so a test can call Type again without
    // clearing the field.
    input->mInputField.Get()->SetText(text);
    Frame();
  }
  std::string Typed(WorldChatWindow* w) {
    // There is no check for null here, so the window must be open and its input bound before this
    // is called.
    return Part<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro>(w, "ContentTrelm_EmojiInputFiledPro")->mtext();
  }
  // It is set in SetUp, and Tap needs it. The pointer does not own the component, which belongs to
  // its game object.
  engine::EventSystem* es = nullptr;
};

TEST_F(WorldChatWindowTest, TheStripShowsTheTwoNewestLines) {
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  // With no line received, the strip shows a text of its own instead of staying blank.
  EXPECT_EQ(w->StripText(), "No messages yet");
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Publish(Line(kOther, 1, "hello world chat", now));
  // The text has 16 characters and only the first 8, "hello wo", are kept, followed by three dots.
  // The sender's name is not counted in those 8.
  EXPECT_EQ(w->StripText(), "Other : hello wo...");
  Publish(Line(kOther, 2, "20001", now, C::Emoji));
  // An emoji line carries an item id as its text, here "20001". The strip shows a fixed word in
  // its place, so the id never reaches the player here.
  EXPECT_EQ(w->StripText(), "Other : hello wo...\nOther : [Emoji]");
  Publish(Line(kOther, 3, "hi", now));
  // The strip holds two lines with the older one on top, so the third message pushes out the
  // first. "hi" is short enough to be shown whole.
  EXPECT_EQ(w->StripText(), "Other : [Emoji]\nOther : hi");
  Frame(0);
  ASSERT_NE(testsupport::Screenshot("world_chat_strip"), nullptr);
  auto* strip = Part<Trelm_EmojiFramework::Trelm_EmojiTextPro>(w, "AbridgeMsgTextText");
  // StripText gives only the string. This check looks at the picture and needs the same two lines
  // to be drawn in light ink.
  EXPECT_TRUE(testsupport::DrawsText(strip, "Other : [Emoji]\nOther : hi", testsupport::Ink::LighterThan(150)));
  // The hall hides it on the way to the start screen.
  HallHooks::hideWorldChatWindow();
  Frame();
  // Hiding does not destroy the window, so the pointer can still be read afterwards.
  EXPECT_FALSE(w->Visible);
}

TEST_F(WorldChatWindowTest, TheFullViewSlidesInAndOpensOnTheTabOfTheLatestNews) {
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  // The invitation comes in while the full view is closed, which makes it the latest news when the
  // view opens. That is what picks the Invitation tab below.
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
  // An even slide would be near -948 by now, since 1/64 s is about 5% of 0.3 s. The band from
  // -1000 to -850 shows that the slide has begun and leaves room for an eased curve.
  EXPECT_GT(root->rectTransform()->anchoredPosition.x, -1000);
  // About 0.166 s of the 0.3 s have passed after this, a little over half. Position and alpha must
  // both lie between their end values, which rules out a jump straight to the end.
  Run(0.15f);
  EXPECT_GT(root->rectTransform()->anchoredPosition.x, -1000);
  EXPECT_LT(root->rectTransform()->anchoredPosition.x, 0);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.9f);
  // The total is now about 0.366 s, past the end of the slide, so the final position and alpha can
  // be compared as exact values.
  Run(0.2f);
  EXPECT_FLOAT_EQ(root->rectTransform()->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // The invitation is listed; another player's shows its join button.
  auto items = Shown<WorldChatInvitationMsgItem>(w, "InvitationScrollLoopListView2");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0]->joinButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(items[0]->expiredObj.Get()->activeSelf());
  // The state is changed in the chat data by room id 80, not on the item, so the checks below show
  // that the change reaches the list.
  chat()->ModifyInvitationMsgRoomStateByRoomId(80, Game::Hall::WorldChatRoomState::AlreadyJoin);
  Frame();
  // The items are fetched again because a redraw may show the invitation in a different item
  // object.
  items = Shown<WorldChatInvitationMsgItem>(w, "InvitationScrollLoopListView2");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FALSE(items[0]->joinButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(items[0]->expiredObj.Get()->activeSelf());

  // Closed, a chat line arrives, opened again: the World tab.
  Tap(Obj(w, "CloseButton"));
  Run(0.35f);
  EXPECT_FALSE(root->activeSelf());
  Publish(Line(kOther, 9, "back to chat", TimeHelper::GetServerTimeMs()));
  // The view was opened with MsgInfoButton before and is opened with ChatButton now. The newest
  // message is a chat line this time, so the tab changes although the Invitation tab was the last
  // one shown.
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
  // Text in the input swaps the inactive NoSendObj for the real send button, so typing has to come
  // before the tap on SendButton.
  EXPECT_TRUE(Obj(w, "SendButton")->activeSelf());
  EXPECT_FALSE(Obj(w, "NoSendObj")->activeSelf());
  Tap(Obj(w, "SendButton"));
  // Waiting for the server to receive the send also makes Sends()[0] valid for the answer given
  // further down.
  ASSERT_TRUE(SendArrived(1));
  EXPECT_EQ(Typed(w), "");
  Frame();
  auto items = Shown<WorldChatMsgItem>(w, "ChatMsgScrollLoopListView2");
  ASSERT_EQ(items.size(), 2u);
  // The two items are told apart by isOwn because their order in the list is not fixed by Shown.
  WorldChatMsgItem* other = items[0]->isOwn ? items[1] : items[0];
  WorldChatMsgItem* own = items[0]->isOwn ? items[0] : items[1];
  ASSERT_TRUE(own->isOwn);
  // Calling rfind with position 0 tests only whether the name starts with the prefix, so a suffix
  // on the instance's name does no harm.
  EXPECT_EQ(own->gameObject()->name().rfind("SelfPrefab", 0), 0u) << own->gameObject()->name();
  EXPECT_TRUE(own->sending.Get()->activeSelf());
  EXPECT_FALSE(own->sendError.Get()->activeSelf());
  // The other player's line shows neither mark at any stage. Checking it beside the own line
  // catches a state that is put on the wrong item.
  EXPECT_FALSE(other->sending.Get()->activeSelf());
  EXPECT_FALSE(other->sendError.Get()->activeSelf());
  // The server hands back the very message it received, with a failing code. The own line then
  // goes from its sending mark to its error mark.
  Answer(10400, Sends()[0].msg());
  Frame();
  EXPECT_FALSE(own->sending.Get()->activeSelf());
  EXPECT_TRUE(own->sendError.Get()->activeSelf());
  Tap(own->sendError.Get());
  // A second arrival at the server shows that the tap really sent again and did not just change
  // the marks.
  ASSERT_TRUE(SendArrived(2));
  EXPECT_TRUE(own->sending.Get()->activeSelf());
  EXPECT_FALSE(own->sendError.Get()->activeSelf());
  // The state is kept in the chat data as well as shown on the item, and the two have to agree
  // after the resend.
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
  // The second number sets how often the player may send, so with 30 a second message straight
  // after the first is refused.
  Join(1, 30);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  Type(w, "first");
  Tap(Obj(w, "SendButton"));
  Type(w, "too soon");
  Tap(Obj(w, "SendButton"));
  // A refusal for frequency keeps the text, so the player can send it later without typing it
  // again. The other refusal, for level, clears it.
  EXPECT_EQ(Typed(w), "too soon");
  EXPECT_EQ(ToastText().rfind("Wait ", 0), 0u) << ToastText();
  // Joining again replaces the rules: no limit on frequency, but a level of 9 that the test player
  // does not have. The refusal below can therefore only come from the level.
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
  // Thirty lines make the list longer than its view, so there is something to scroll. Their ids
  // run from 100 to 129 and stay clear of the 500 used for the new line.
  for (int i = 0; i < 30; ++i) history.push_back(Line(kOther, 100 + i, "line " + std::to_string(i), now));
  Join(1, 0, history);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  auto* list = Part<engine::LoopListView2>(w, "ChatMsgScrollLoopListView2");
  list->MovePanelToItemIndex(0);
  // A normalized position of 1 is the top of the list and 0 the bottom, so this leaves the newest
  // lines out of view.
  list->scrollRect()->SetVerticalNormalizedPosition(1);
  Frame();
  EXPECT_FALSE(w->chatAtBottom());
  Publish(Line(kOther, 500, "new one", now));
  // Another player's line must not pull the list down while someone reads older lines, so the
  // button appears instead.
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
  // Zero means that the send was accepted. The call goes past the input field, so the scroll below
  // comes from the own line being added and not from the send button.
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "scroll me down", -1), 0);
  Frame();
  EXPECT_TRUE(w->chatAtBottom());
}

TEST_F(WorldChatWindowTest, TheBanAnswerOpensTheBanWindowWithItsText) {
  Open();
  Join(1, 0);
  ASSERT_EQ(chat()->SendWorldChatMsg(C::Txt, "banned", -1), 0);
  ASSERT_TRUE(SendArrived(1));
  // The code 10404 brings up the ban window, unlike 10400, which only marks the line as failed.
  // The 4 turns up in the text as the reason.
  Answer(10404, Sends()[0].msg(), 4, 60000);
  auto* ban = ui().GetWindw<TabooWorldChatWindow>();
  ASSERT_NE(ban, nullptr);
  // Only the start is compared, because what follows "until" depends on the time at which the test
  // runs.
  EXPECT_EQ(ban->Content().rfind("Banned: reason 4 until ", 0), 0u) << ban->Content();
}

TEST_F(WorldChatWindowTest, TheHallOpensItOnEntryAndAnInvitationsJoinButtonRestsTwoSeconds) {
  // Open is not used here: entering the hall has to bring up the window without a call from the
  // test.
  logic()->EnterHallWorld();
  Frame();
  WorldChatWindow* w = ui().GetWindw<WorldChatWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible);
  Join(1, 0);
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  // One invitation is the player's own and one is another player's. The own one uses the
  // SelfPrefab template and has no join button, so nobody can join their own room from the list.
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
  // The join goes out to the hall server as the friend-room join request.
  const auto joins = [&] {
    // The requests are gathered anew at each call, so the lambda can be polled inside Until and
    // counted again later.
    return Sent<KorvelDomino::FriendRoom::FriendRoomJoinReq>(halltest::kHallMsg, KorvelDomino::Dictionary::FriendRoomJoin);
  };
  Tap(theirs->joinButton.Get()->gameObject());
  ASSERT_TRUE(Until([&] { return joins().size() == 1; }));
  EXPECT_EQ(joins()[0].friendroomno(), "2222");
  EXPECT_EQ(joins()[0].friendroomid(), 22);
  EXPECT_FALSE(theirs->joinButton.Get()->interactable());
  // The button is resting, so this tap must send nothing. The count is checked only after the wait
  // below, which gives a stray request time to arrive.
  Tap(theirs->joinButton.Get()->gameObject());
  RunLive(2.2f, 0.1f);
  EXPECT_EQ(joins().size(), 1u);
  EXPECT_TRUE(theirs->joinButton.Get()->interactable());
  // A further request after the rest shows that the button works again and does not merely look
  // enabled.
  Tap(theirs->joinButton.Get()->gameObject());
  ASSERT_TRUE(Until([&] { return joins().size() == 2; }));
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
    // The result is false both for an inactive badge and for one that is not found. The later
    // checks for true are what prove that the path is right.
    engine::Transform* t = tabs->tabItems[i].Get()->transform()->Find("RedDot/Badge");
    return t && t->gameObject()->activeSelf();
  };
  EXPECT_FALSE(badge(1));
  // The World tab is selected, so only the Invitation tab at index 1 gets the dot. News for the
  // tab on show needs none.
  Publish(Invitation(kOther, "31", 31, TimeHelper::GetServerTimeMs()));
  EXPECT_TRUE(badge(1));
  EXPECT_FALSE(badge(0));
  Tap(tabs->tabItems[1].Get()->gameObject());
  EXPECT_EQ(w->currentTab(), WorldChatEnum::WorldInviation);
  EXPECT_FALSE(badge(1));
  // This is the same case the other way round: the Invitation tab is selected now, and a chat line
  // marks the World tab at index 0.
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
  // The refusal must come before the window is made. A window opened and then closed again could
  // still be found here.
  EXPECT_EQ(ui().GetWindw<Game::Hall::WorldChatEmojiSelectWindow>(), nullptr);
  Join(1, 0);
  Tap(Obj(w, "EmojiButton"));
  auto* pick = ui().GetWindw<Game::Hall::WorldChatEmojiSelectWindow>();
  ASSERT_NE(pick, nullptr);
  Frame();
  // The eight slots are there even when no emoji has been bought, and each one then shows its
  // "none" object.
  ASSERT_EQ(pick->items.size(), 8u);
  for (const auto& weak : pick->items) {
    Game::Hall::WorldChatEmojiCfgItem* slot = weak.Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->Empty());
    EXPECT_TRUE(slot->none.Get()->activeSelf());
  }
  Tap(pick->items[0].Get()->gameObject());
  Frame();
  // An empty slot has no item to send, so neither the server nor the player's own message list may
  // get a line from the tap.
  EXPECT_TRUE(Sends().empty());
  EXPECT_TRUE(data()->ChatMsgList.empty());
}

// Where another player's card opens, by the item's world height.
TEST(WorldChatItemTest, TheCardOpensBelowHighItemsAndAboveLowOnes) {
  struct Case {
    float y, expected;
  };
  // Above 274 the card opens 2.8 lower, as 300 becomes 297.2, and otherwise 0.8 higher, as -10
  // becomes -9.2. Exactly 274 counts as low and gives 274.8. In each case x moves by -0.6, from 5
  // to 4.4, and z stays.
  for (const Case& c : {Case{300, 297.2f}, Case{274.5f, 271.7f}, Case{274, 274.8f}, Case{-10, -9.2f}}) {
    const auto p = WorldChatMsgItemBase::CardPosition({5, c.y, 3});
    EXPECT_FLOAT_EQ(p.x, 4.4f);
    EXPECT_FLOAT_EQ(p.y, c.expected) << c.y;
    EXPECT_FLOAT_EQ(p.z, 3);
  }
}

// Items on the real templates with the decoration classes the client installs: heads from the
// loopback picture service, frames and bubbles by item id, quick emojis on the skin template.
class WorldChatDecoratedItemTest : public WorldChatWindowTest {
 protected:
  void SetUp() override {
    for (const char* f : {"Assets/GameData/GameHall/Prefabs/DynamicItem/Skin.prefab",
                          "Assets/GameData/GameHall/Texture/Items/_Items.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Items/1001.png",
                          "Assets/GameData/GameHall/Texture/Common/Common.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Common/defaultPhoto_1.png",
                          "Assets/GameData/GameHall/Texture/Common/img_home_headframe.png"})
      CopyContent(f);
    // The item table is written before the base set-up and read by LoadGlobalItemConfig after it.
    // Its three entries are the ids that the tests put on senders and emoji slots.
    content.Write(ConfigConter::kGlobalItemPath, R"([
      {"id": 1001, "englishName": "Gold frame", "quality": 2, "isAttire": true, "isDynamic": false, "type": 1, "subType": 0},
      {"id": 2802, "englishName": "Wave bubble", "quality": 1, "isAttire": true, "isDynamic": false, "type": 15, "subType": 0},
      {"id": 30001, "englishName": "Wink emoji", "quality": 1, "isAttire": true, "isDynamic": true, "type": 16, "subType": 0}])");
    Game::Hall::InstallShop();
    WorldChatWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ConfigConter::LoadGlobalItemConfig();
    auto& heads = Game::Hall::HeadManager::Instance();
    heads.ResetState();
    // A picture left in the cache by an earlier run could be shown without asking the service. The
    // manager is reset on both sides of the removal, so it keeps nothing from before in memory
    // either.
    std::filesystem::remove_all(heads.cacheFolder());
    heads.ResetState();
    engine::Texture2D t(8, 8, engine::TextureFormat::RGBA32, false);
    // The 8 by 8 picture has 64 pixels, all with red 200. PNG keeps values exactly, so a test can
    // recognise this face by that number.
    t.SetPixels32(std::vector<engine::Color32>(64, engine::Color32{200, 10, 10, 255}));
    const auto bytes = t.EncodeToPNG();
    const std::string png(bytes.begin(), bytes.end());
    // The handler runs long after SetUp has returned, so it holds its own copy of the picture
    // bytes.
    peer->service.OnHttp("/a/face.png", [png](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.contentType = "image/png";
      r.body = png;
      return r;
    });
  }
  WorldChatWindow* OpenFullView() {
    WorldChatWindow* w = Open();
    if (!w) return nullptr;
    Tap(Obj(w, "ChatButton"));
    Run(0.35f);
    return w;
  }
  WorldChatMsgItem* ShownLine(WorldChatWindow* w, const std::string& sender) {
    // Only items on show are searched, so a line scrolled out of view gives null. The first match
    // wins, which is why tests give each sender a different nickname.
    for (WorldChatMsgItem* i : Shown<WorldChatMsgItem>(w, "ChatMsgScrollLoopListView2"))
      if (i->card && i->card->nickname() == sender) return i;
    return nullptr;
  }
  // The skin objects placed (and not given back) under a transform.
  static std::vector<Game::Hall::Skin*> PlacedSkins(engine::Transform* parent) {
    std::vector<Game::Hall::Skin*> out;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
      engine::GameObject* go = parent->GetChild(i)->gameObject();
      // A skin that has been given back may still be a child of the parent but is inactive, so
      // only active ones count as placed.
      if (auto* s = go->GetComponent<Game::Hall::Skin>(); s && go->activeSelf()) out.push_back(s);
    }
    return out;
  }
};

TEST_F(WorldChatDecoratedItemTest, AnItemShowsItsSendersHeadFrameAndBubble) {
  struct Sender {
    const char* name;
    bool face;
    std::int32_t frame, bubble;
  };
  // The first sender has a face, frame and bubble of their own and the second has none. The same
  // loop thus checks both the decorated look and the fallbacks.
  const Sender senders[] = {{"Decorated", true, 1001, 2802}, {"Plain", false, 0, 0}};
  WorldChatWindow* w = OpenFullView();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  const std::string face = peer->service.HttpsUrl("/a/face.png");
  std::int64_t id = 1;
  for (const Sender& s : senders) {
    // The id is added to kOther as well, so the two lines come from two different players and not
    // from one player with two looks.
    C::ChatMsg m = Line(kOther + static_cast<std::int32_t>(id), id, "hello", TimeHelper::GetServerTimeMs());
    m.mutable_playerinfo()->set_nickname(s.name);
    if (s.face) m.mutable_playerinfo()->set_faceurl(face);
    m.mutable_playerinfo()->set_ornamentid(s.frame);
    m.mutable_playerinfo()->set_chatbubble(s.bubble);
    Publish(m);
    ++id;
  }
  Frame();
  for (const Sender& s : senders) {
    SCOPED_TRACE(s.name);
    WorldChatMsgItem* item = ShownLine(w, s.name);
    ASSERT_NE(item, nullptr);
    Game::Hall::HeadCtrl* head = item->head.Get();
    Game::Hall::HeadFrameCtrl* frame = item->headFrame.Get();
    Trelm::Chat::BubbleCtrl* bubble = item->bubbleSkin.Get();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(head->headUrl(), s.face ? face : std::string());
    // No frame of the player's own is the default frame item.
    EXPECT_EQ(frame->frameId(), s.frame != 0 ? s.frame : 2100);
    // A bubble id of 0 means no skin, and the default bubble is used. The default rectangle must
    // match the size of the item's bubble in both cases.
    EXPECT_EQ(bubble->bubbleId, s.bubble);
    EXPECT_EQ(bubble->useSkin, s.bubble != 0);
    ASSERT_NE(bubble->defaultRect.Get(), nullptr);
    EXPECT_EQ(bubble->defaultRect.Get()->sizeDelta, item->bubble.Get()->sizeDelta);
  }
  // The face arrives from the picture service and shows on the item's own head image.
  WorldChatMsgItem* decorated = ShownLine(w, "Decorated");
  ASSERT_NE(decorated, nullptr);
  engine::Image* headImage = decorated->head.Get()->headImage();
  ASSERT_NE(headImage, nullptr);
  EXPECT_EQ(headImage->gameObject(), decorated->transform()->Find("head")->gameObject());
  ASSERT_TRUE(Until([&] {
    // The picture arrives later over the loopback service, so sprite and texture may be missing on
    // early passes. Red 200 in the first pixel tells the fetched face from a default photo.
    auto sprite = headImage->sprite();
    return sprite && sprite->texture() && sprite->texture()->GetPixels32().front().r == 200;
  }));
}

TEST_F(WorldChatDecoratedItemTest, AnEmojiLineHoldsOneEmojiObjectAndGivesItBackWhenTheListRedraws) {
  WorldChatWindow* w = OpenFullView();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  // The text of an emoji line is the item id, so "30001" picks the dynamic emoji from the item
  // table.
  C::ChatMsg emoji = Line(kOther, 1, "30001", TimeHelper::GetServerTimeMs(), C::Emoji);
  emoji.mutable_playerinfo()->set_nickname("Winker");
  Publish(emoji);
  Frame();
  WorldChatMsgItem* item = ShownLine(w, "Winker");
  ASSERT_NE(item, nullptr);
  engine::Transform* parent = item->skinParent.Get();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent, item->transform()->Find("SkinParent"));
  auto placed = PlacedSkins(parent);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->itemId(), 30001);
  EXPECT_EQ(placed[0]->loadType(), Game::Hall::SkinLoadType::Obj);
  // The item remembers the emoji it placed, and that must be the very object under its parent.
  // Otherwise the wrong one could be given back on a redraw.
  EXPECT_EQ(item->emoji.Get(), placed[0]);
  // Every redraw gives the emoji back before the item shows its line again: still one.
  for (std::int64_t n = 2; n <= 4; ++n) {
    Publish(Line(kOther, n, "text " + std::to_string(n), TimeHelper::GetServerTimeMs()));
    Frame();
  }
  // The redraws may have moved the line to another item object, so it is looked up again by its
  // sender.
  item = ShownLine(w, "Winker");
  ASSERT_NE(item, nullptr);
  placed = PlacedSkins(item->skinParent.Get());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->itemId(), 30001);
  // Text lines hold none.
  for (WorldChatMsgItem* other : Shown<WorldChatMsgItem>(w, "ChatMsgScrollLoopListView2"))
    if (other != item) {
      EXPECT_TRUE(PlacedSkins(other->skinParent.Get()).empty()) << other->card->nickname();
      // An item that showed the emoji earlier may now show text, so its own reference must be
      // cleared as well as the placed object.
      EXPECT_EQ(other->emoji.Get(), nullptr);
    }
}

TEST_F(WorldChatDecoratedItemTest, TheEmojiChoiceShowsBoughtIconsAndGivesThemBackOnHide) {
  auto* skins = World::GetExitsDataCtrl<Game::Hall::SkinDataMgr>();
  ASSERT_NE(skins, nullptr);
  std::vector<Trelm::Chat::UseingEmojiData> slots(8);
  // The slots are numbered 0 to 7 and only slot 0 holds an item, so seven must stay empty in the
  // window.
  for (size_t i = 0; i < slots.size(); ++i) slots[i].equipSerNum = static_cast<std::int32_t>(i);
  slots[0].GoodsId = 1001;
  skins->SetCurUseEmojiSkinList(slots);
  WorldChatWindow* w = OpenFullView();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  // The second round opens the choice again after a hide. An icon that was not given back would
  // leave two under the slot, or none if it was not placed again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first show" : "shown again");
    Tap(Obj(w, "EmojiButton"));
    auto* pick = ui().GetWindw<Game::Hall::WorldChatEmojiSelectWindow>();
    ASSERT_NE(pick, nullptr);
    Frame();
    ASSERT_EQ(pick->items.size(), 8u);
    Game::Hall::WorldChatEmojiCfgItem* bought = nullptr;
    // The filled slot is found by its item id, so the test does not depend on the order in which
    // the window lays out the slots.
    for (const auto& weak : pick->items)
      if (weak.Get() && weak.Get()->entry.GoodsId == 1001) bought = weak.Get();
    ASSERT_NE(bought, nullptr);
    EXPECT_FALSE(bought->none.Get()->activeSelf());
    auto placed = PlacedSkins(bought->root.Get());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(bought->icon.Get(), placed[0]);
    ASSERT_NE(placed[0]->iconImage.Get(), nullptr);
    ASSERT_NE(placed[0]->iconImage->sprite(), nullptr);
    EXPECT_EQ(placed[0]->iconImage->sprite()->name(), "1001");
    EXPECT_EQ(placed[0]->iconImage->gameObject()->rectTransform()->sizeDelta, engine::Vector2(300, 300));
    for (const auto& weak : pick->items)
      if (weak.Get() != bought) {
        EXPECT_TRUE(weak.Get()->none.Get()->activeSelf());
        EXPECT_TRUE(PlacedSkins(weak.Get()->root.Get()).empty());
      }
    // The window is hidden and not destroyed, so its slot can still be read below to see that the
    // icon has gone.
    ui().HideWindow(pick);
    Frame();
    EXPECT_EQ(bought->icon.Get(), nullptr);
    EXPECT_TRUE(PlacedSkins(bought->root.Get()).empty());
  }
}

TEST_F(WorldChatWindowTest, ANewLanguageRedrawsTheStripTabsAndPlaceholderWhileShown) {
  using Trelm::UGUIPro::LocalizationManager;
  auto previous = LocalizationDataConfig::textLoader;
  // The loader is shared by the whole program. This one answers only for the Indonesian table and
  // passes other paths to the previous loader, or gives no text when there was none.
  LocalizationDataConfig::textLoader = [previous](const std::string& path) -> std::optional<std::string> {
    if (path == LocalizationDataConfig::TablePath(LanguageType::Indonesia))
      return R"([{"Key": "NoWorldMsg", "value": "Belum ada pesan"}, {"Key": "World", "value": "Dunia"},
                 {"Key": "Invitation", "value": "Undangan"}, {"Key": "EnterYouMessage", "value": "Sapa"}])";
    return previous ? previous(path) : std::nullopt;
  };
  // A region that lets the player choose the language.
  const AppRegion region = AppConfig::Instance().AppRegion;
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  // Language, region and text loader outlive the window, so the old values are kept here and put
  // back at the end for the tests that follow.
  const LanguageType before = LocalizationManager::Instance().CurrentLanguage();
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  auto* tabs = Part<TabMenu>(w, "TabsRootTabMenu");
  ASSERT_EQ(tabs->tabItems.size(), 2u);
  // Labels and placeholder are read from the window at each call, so the same lambdas serve before
  // and after the change.
  auto labels = [&] {
    std::vector<std::string> out;
    for (const auto& tab : tabs->tabItems) out.push_back(tab.Get()->onText.Get()->text());
    return out;
  };
  auto placeholder = [&] { return Part<engine::Text>(w, "WorldChatMsgPlaceholderText")->text(); };
  EXPECT_EQ(w->StripText(), "No messages yet");
  EXPECT_EQ(labels(), (std::vector<std::string>{"World", "Invitation"}));
  EXPECT_EQ(placeholder(), "Say hello");

  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  // No frame runs between the change of language and these checks, so the window has to redraw
  // within the SetLanguage call.
  EXPECT_EQ(w->StripText(), "Belum ada pesan");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Dunia", "Undangan"}));
  EXPECT_EQ(placeholder(), "Sapa");

  // Hidden, then destroyed: a change of language reaches no window.
  HallHooks::hideWorldChatWindow();
  Frame();
  LocalizationManager::Instance().SetLanguage(before);
  // The strip still holds the Indonesian text although the language has changed back, which shows
  // that a hidden window no longer listens.
  EXPECT_EQ(w->StripText(), "Belum ada pesan");
  ui().DestroyWindow(w);
  Frame();
  // With the window destroyed, a handler that was still registered would now run on a dead object.
  // Two changes are made so that the last one restores the language.
  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  LocalizationManager::Instance().SetLanguage(before);
  LocalizationDataConfig::textLoader = previous;
  AppConfig::Instance().AppRegion = region;
}

TEST_F(WorldChatWindowTest, TheStripCanBeHiddenShownAndMoved) {
  WorldChatWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  engine::GameObject* strip = Obj(w, "AbbreviatedChatRootRectTrans");
  engine::GameObject* full = Obj(w, "ChatMsgRootObj");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(strip->rectTransform()->anchoredPosition, WorldChatWindow::kStripPosition);
  // The full view is opened first, so that its closing in the first case below can be seen.
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  ASSERT_TRUE(full->activeSelf());
  struct Case {
    bool show;
    engine::Vector2 at;
  };
  for (const Case& c : {Case{false, {0, -40}}, Case{true, {120, -260}}, Case{true, {50, -201}}}) {
    w->ShowAbbreviatedChat(c.show);
    // The position is set after the strip is shown or hidden. The first case hides it and still
    // expects the new place, so moving works on a hidden strip too.
    w->SetAbbreviatedChatPosition(c.at);
    EXPECT_EQ(strip->activeSelf(), c.show);
    EXPECT_FALSE(full->activeSelf()) << "either way the full view closes";
    EXPECT_EQ(strip->rectTransform()->anchoredPosition, c.at);
  }
  // Shown again at the new place, the strip's button still opens the full view.
  w->SetAbbreviatedChatPosition({120, -260});
  Frame();
  // Tap works out the button's centre from its current corners, so the click follows the strip to
  // its new place.
  Tap(Obj(w, "ChatButton"));
  Run(0.35f);
  EXPECT_TRUE(full->activeSelf());
}


// A sender's head on the real card: the card's template packed, the shop layer installed as the
// client installs it, the sender's details fetched over the loopback service.
class WorldChatSenderCardTest : public testsupport::WithPlayerCard<WorldChatDecoratedItemTest> {
 protected:
  void TapHead(WorldChatMsgItem* item) {
    // The assertion comes first because the lookup of the head would otherwise go through a null
    // item when the sender's line is not on show.
    ASSERT_NE(item, nullptr);
    Tap(item->transform()->Find("head")->gameObject());
  }
};

TEST_F(WorldChatSenderCardTest, ASendersHeadOpensTheRealCardAndTheOwnLineOpensNone) {
  WorldChatWindow* w = OpenFullView();
  ASSERT_NE(w, nullptr);
  Join(1, 0);
  C::ChatMsg other = Line(kOther, 1, "hello", TimeHelper::GetServerTimeMs());
  other.mutable_playerinfo()->set_nickname("Eka");
  Publish(other);
  C::ChatMsg mine = Line(kUserId, 2, "mine", TimeHelper::GetServerTimeMs());
  mine.mutable_playerinfo()->set_nickname("Tester");
  Publish(mine);
  Frame();
  // The answers are set up before the tap, because the tap is what makes the card ask for the
  // sender's details.
  testsupport::ServeCard(script->account(), kOther, "Eka");
  WorldChatMsgItem* item = ShownLine(w, "Eka");
  TapHead(item);
  ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(kOther); }));
  EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), kOther);
  EXPECT_TRUE(testsupport::CardMatches(testsupport::CardLook::Of(Game::Hall::PlayerInfoType::FriendInfo, kOther, "Eka")));
  const engine::Vector3 at = item->transform()->position();
  // The real card stands at the offset that CardPosition gives: 0.6 to the left, and 2.8 lower or
  // 0.8 higher depending on whether the item lies above 274.
  EXPECT_NEAR(testsupport::CardWorld().x, at.x - 0.6f, 1e-3f);
  EXPECT_NEAR(testsupport::CardWorld().y, at.y + (at.y > 274 ? -2.8f : 0.8f), 1e-3f);

  // The own line's head opens no card.
  Game::Hall::GamePlayerInfoWindow::HideWindow();
  Frame();
  // The first tap has already asked for a profile, so the number of requests is noted here and
  // compared afterwards instead of being expected to be zero.
  const size_t asked = Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath).size();
  WorldChatMsgItem* own = ShownLine(w, "Tester");
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(own->isOwn);
  TapHead(own);
  EXPECT_EQ(testsupport::ShownCard(), nullptr);
  // The unchanged count shows that the own head does not even ask for the details, which the
  // missing card alone would not prove.
  EXPECT_EQ(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath).size(), asked);
}

}  // namespace
}  // namespace worldchattest
