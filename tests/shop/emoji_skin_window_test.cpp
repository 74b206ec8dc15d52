// The skin window's quick-emoji tab: the emoji skin window's grid and its eight slots over the
// decoration service's quick emojis and worn slots, with taps on cells and slot buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/quick/emoji_define.h"
#include "engine/application.h"
#include "shop/skin/emoji_skin_window.h"
#include "skin_window_fixture.h"

namespace shoptest {
namespace {

using Game::Hall::EmojiCfgItem;
using Game::Hall::EmojiCfgStateEnum;
using Game::Hall::EmojiSkinItem;
using Game::Hall::EmojiSkinWindow;
using Game::Hall::SkinMsgMgr;

class EmojiSkinTest : public SkinWindowTest {
 protected:
  // Seven quick emojis (30011 not owned); slot 2 wears 30001 (did 51), slot 5 wears 30002 (52).
  static loopback::DecorationPlayer EmojiPlayer(bool slotsFilled = true) {
    loopback::DecorationPlayer p = WindowPlayer();
    for (int32_t k = 0; k < 5; ++k)
      p.items.push_back({53 + k, 30011 + k, 16, 0, {{2, 10}}, true, k != 0, false, true, 0, false});
    if (slotsFilled) {
      p.emojiSlots = {{2, 51}, {5, 52}};
      for (auto& i : p.items)
        if (i.decorationId == 51 || i.decorationId == 52) i.equipped = true;
    }
    return p;
  }
  EmojiSkinWindow* Emoji() const {
    auto* w = UIManager::Instance().GetWindw<EmojiSkinWindow>();
    return w && w->Visible ? w : nullptr;
  }
  EmojiSkinWindow* OpenEmojiTab() {
    SkinWindow* w = Open();
    if (!w) return nullptr;
    for (auto* t : w->tabItems)
      if (t->mType == SkinTabelEnum::QuickEmoji) Click(t->mButton.Get());
    EXPECT_TRUE(Settled());
    return Emoji();
  }
  std::vector<EmojiSkinItem*> Cells() const {
    std::vector<EmojiSkinItem*> out;
    engine::LoopListView2* list = Emoji()->dataComponent()->ScrollViewRootLoopListView2.Get();
    for (int32_t r = 0; r < list->ItemTotalCount(); ++r)
      if (engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(r))
        for (const auto& c : item->gameObject()->GetComponent<SkinItemRow>()->mEmojiSkinItemArr)
          if (c.Get() && c.Get()->gameObject()->activeSelf()) out.push_back(c.Get());
    return out;
  }
  EmojiSkinItem* Cell(int32_t goodsId) const {
    for (EmojiSkinItem* c : Cells())
      if (c->mSkinData && c->mSkinData->goodsId == goodsId) return c;
    return nullptr;
  }
  int32_t Selected() const {
    auto* s = Emoji()->mSelectedItem;
    return s && s->mSkinData ? s->mSkinData->goodsId : 0;
  }
  std::vector<int32_t> States() const {
    std::vector<int32_t> out;
    for (EmojiCfgItem* s : Emoji()->mCfgItems) out.push_back(static_cast<int32_t>(s->state));
    return out;
  }
  std::vector<int32_t> SlotEmojis() const {
    std::vector<int32_t> out;
    for (EmojiCfgItem* s : Emoji()->mCfgItems) out.push_back(s->emojiID);
    return out;
  }
  std::vector<nlohmann::json> Equips() const { return Bodies(SkinMsgMgr::kEquipPath); }
};

TEST_F(EmojiSkinTest, TheTabOpensTheGridAndSlotsAndOtherTabsHideIt) {
  UsePlayer(EmojiPlayer());
  ASSERT_NE(OpenEmojiTab(), nullptr);
  EmojiSkinWindow* e = Emoji();
  // Seven emojis: three rows, one cell in the last.
  EXPECT_EQ(e->dataComponent()->ScrollViewRootLoopListView2.Get()->ItemTotalCount(), 3);
  EXPECT_EQ(Cells().size(), 7u);
  EXPECT_EQ(SlotEmojis(), (std::vector<int32_t>{-1, -1, 30001, -1, -1, 30002, -1, -1}));
  // The first filled slot's emoji is selected and previewed under the emoji root at 0.83.
  EXPECT_EQ(Selected(), 30001);
  SkinWindow* w = Window();
  ASSERT_NE(w->curShowSkinData, nullptr);
  EXPECT_EQ(w->curShowSkinData->goodsId, 30001);
  EXPECT_NEAR(w->dataComponent()->SkinShowRootTrans.Get()->localScale().x, 0.83f, 1e-4);
  EXPECT_FALSE(OnC(w->dataComponent()->UseButton));
  auto shot = testsupport::Screenshot("skin_window_quick_emoji");
  ASSERT_NE(shot, nullptr);
  // Any other tab hides the emoji window.
  for (auto* t : w->tabItems)
    if (t->mType == SkinTabelEnum::Bubble) Click(t->mButton.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Emoji(), nullptr);
}

TEST_F(EmojiSkinTest, WithNoSlotFilledTheFirstShowSelectsTheFirstEmoji) {
  UsePlayer(EmojiPlayer(false));
  ASSERT_NE(OpenEmojiTab(), nullptr);
  EXPECT_EQ(Selected(), Cells().front()->mSkinData->goodsId);
  EXPECT_EQ(States(), std::vector<int32_t>(8, static_cast<int32_t>(EmojiCfgStateEnum::CanAdd)));
}

TEST_F(EmojiSkinTest, ANotOwnedEmojiOffersNoSlot) {
  UsePlayer(EmojiPlayer());
  ASSERT_NE(OpenEmojiTab(), nullptr);
  Click(Cell(30011)->button.Get());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Selected(), 30011);
  const int32_t add = static_cast<int32_t>(EmojiCfgStateEnum::CanAdd), none = 0;
  EXPECT_EQ(States(), (std::vector<int32_t>{add, add, none, add, add, none, add, add}));
  const size_t before = Equips().size();
  Click(Emoji()->mCfgItems[0]->addBtnObj.Get());
  Run(0.3f);
  EXPECT_EQ(Equips().size(), before);
}

// Replacing slot 2's emoji by the one in slot 5 swaps them; adding fills an empty slot; the
// slots quick chat reads hold the service's answer afterwards.
TEST_F(EmojiSkinTest, SlotButtonsSendTheServiceTheirSwap) {
  UsePlayer(EmojiPlayer());
  ASSERT_NE(OpenEmojiTab(), nullptr);
  Click(Cell(30002)->button.Get());
  ASSERT_TRUE(Settled());
  const int32_t add = 1, none = 0, replace = 2;
  EXPECT_EQ(States(), (std::vector<int32_t>{add, add, replace, add, add, none, add, add}));
  EXPECT_TRUE(On(Emoji()->mCfgItems[5]->selectObj));
  Click(Emoji()->mCfgItems[2]->replaceBtnObj.Get());
  ASSERT_TRUE(Until([&] { return !Equips().empty(); }));
  EXPECT_EQ(Equips().back(), nlohmann::json({{"equipSerNum", 2}, {"equippedDecorationId", 52},
                                             {"exchangedEquipSerNum", 5}, {"exchangedEquippedDecorationId", 51}}));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SlotEmojis()[2], 30002);

  // An owned emoji into an empty slot.
  Click(Cell(30012)->button.Get());
  ASSERT_TRUE(Settled());
  Click(Emoji()->mCfgItems[0]->addBtnObj.Get());
  ASSERT_TRUE(Until([&] { return Equips().size() == 2; }));
  EXPECT_EQ(Equips().back(), nlohmann::json({{"equipSerNum", 0}, {"equippedDecorationId", 54}}));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SlotEmojis()[0], 30012);
  EXPECT_EQ(Selected(), 30012);
  const auto& used = Trelm::Chat::EmojiDefine::usingEmojiIds;
  EXPECT_NE(std::find(used.begin(), used.end(), 30012), used.end());
}

// Without a connection Add and Replace toast and send nothing; cancel needs none, and its answer
// clears the selection and rebuilds the grid.
TEST_F(EmojiSkinTest, CancelWithoutConnectionCheckAndAddReplaceNeedOne) {
  UsePlayer(EmojiPlayer());
  ASSERT_NE(OpenEmojiTab(), nullptr);
  Click(Cell(30012)->button.Get());
  ASSERT_TRUE(Settled());
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Click(Emoji()->mCfgItems[0]->addBtnObj.Get());
  EXPECT_EQ(ToastText(), "No network");
  Click(Emoji()->mCfgItems[2]->replaceBtnObj.Get());
  Run(0.3f);
  EXPECT_TRUE(Equips().empty());

  Click(Cell(30001)->button.Get());
  Frame();
  ASSERT_TRUE(OnC(Emoji()->mCfgItems[2]->deleteBtnObj));
  Click(Emoji()->mCfgItems[2]->deleteBtnObj.Get());
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  ASSERT_TRUE(Until([&] { return !Bodies(SkinMsgMgr::kCancelEquipPath).empty(); }));
  EXPECT_EQ(Bodies(SkinMsgMgr::kCancelEquipPath).back().value("cancelEquippedDecorationId", 0), 51);
  ASSERT_TRUE(Settled());
  // The answer took 30001 out; the first remaining slot's emoji is selected.
  EXPECT_EQ(SlotEmojis()[2], -1);
  EXPECT_EQ(Selected(), 30002);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// A slot the service names with an emoji the shop does not list stays empty of pictures and
// says so; the other slots and the grid work as before.
TEST_F(EmojiSkinTest, ASlotWithAnUnknownEmojiIsLeftAlone) {
  UsePlayer(EmojiPlayer());
  decoration->SetFault(SkinMsgMgr::kEquippedListPath, Raw(R"({"resultCode": 200, "resultMsg": "success", "data":
    {"equippedGoodsList": [{"GoodsId": 30001, "decorationId": 51, "equipSerNum": 2},
                           {"GoodsId": 39999, "decorationId": 99, "equipSerNum": 3},
                           {"GoodsId": 30002, "decorationId": 52, "equipSerNum": 5}]}})"));
  ASSERT_NE(OpenEmojiTab(), nullptr);
  decoration->ClearFaults();
  EXPECT_TRUE(log.Contains("slot 3 holds emoji 39999, which the shop does not list"));
  const auto slots = SlotEmojis();
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_EQ(slots[2], 30001);
  EXPECT_EQ(slots[5], 30002);
  EmojiCfgItem* unknown = Emoji()->mCfgItems[3];
  EXPECT_EQ(unknown->mSkinData, nullptr);
  EXPECT_FALSE(unknown->emojiIcon.Get()->gameObject()->activeSelf());
  ASSERT_NE(Emoji()->mCfgItems[2]->mSkinData, nullptr);
  EXPECT_EQ(Emoji()->mCfgItems[2]->mSkinData->goodsId, 30001);
  EXPECT_EQ(Cells().size(), 7u);
  // An owned emoji still goes into an empty slot.
  Click(Cell(30012)->button.Get());
  ASSERT_TRUE(Settled());
  const size_t before = Equips().size();
  Click(Emoji()->mCfgItems[0]->addBtnObj.Get());
  ASSERT_TRUE(Until([&] { return Equips().size() == before + 1; }));
  EXPECT_EQ(Equips().back().value("equippedDecorationId", 0), 54);
  EXPECT_EQ(Equips().back().value("equipSerNum", -1), 0);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// A use answered by the service (103) reads the slots and the emoji list again; the emoji just
// used stays selected through the new list.
TEST_F(EmojiSkinTest, AUseAnswerRereadsTheSlotsAndTheList) {
  UsePlayer(EmojiPlayer());
  ASSERT_NE(OpenEmojiTab(), nullptr);
  Click(Cell(30013)->button.Get());
  ASSERT_TRUE(Settled());
  const size_t slots = Bodies(SkinMsgMgr::kEquippedListPath).size();
  const size_t lists = Bodies(SkinMsgMgr::kFindGoodsListPath).size();
  Click(Emoji()->mCfgItems[1]->addBtnObj.Get());
  ASSERT_TRUE(Until([&] {
    return Bodies(SkinMsgMgr::kEquippedListPath).size() > slots && Bodies(SkinMsgMgr::kFindGoodsListPath).size() > lists;
  }));
  EXPECT_EQ(Bodies(SkinMsgMgr::kFindGoodsListPath).back(), nlohmann::json({{"oneCategoryId", 16}}));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(SlotEmojis()[1], 30013);
  EXPECT_EQ(Selected(), 30013);
}

// A shop without quick emojis: the tab opens an empty grid, nothing selected, every slot empty.
TEST_F(EmojiSkinTest, AnEmptyShopSelectsNothing) {
  loopback::DecorationPlayer p = WindowPlayer();
  std::erase_if(p.items, [](const loopback::DecorationItem& i) { return i.oneCategoryId == 16; });
  UsePlayer(p);
  ASSERT_NE(OpenEmojiTab(), nullptr);
  EXPECT_TRUE(Cells().empty());
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(SlotEmojis(), std::vector<int32_t>(8, -1));
}

}  // namespace
}  // namespace shoptest
