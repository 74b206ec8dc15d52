/*
 * Fills one rank row, and the hall's head items, from a RankData. SetItemData wires the buttons on
 * its first call, stores row, window and member count, hides the parts that depend on the tab, and
 * then draws the player or hands an empty place to ResetDefaulte. The click handlers read those
 * stored values, so they act on the row filled last. Elements are looked up by field name, and one
 * that is not bound is skipped.
 */
#include "competition/ranks/rank_item.h"

#include <nlohmann/json.hpp>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_reward_windows.h"
#include "competition/ranks/rank_window.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_world.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

constexpr float kNameX = 350.6f;
constexpr float kListNameX = 169.08f;
constexpr float kHeadLow = 271.5f;


}  // namespace

// The flag lets this run once although each fill calls it: a second pass would add the listeners
// again, and one click would then call its handler twice.
void RankItem::SetUp() {
  if (mSetUp) return;
  mSetUp = true;
  mData = World::GetExitsDataCtrl<RankDataMgr>();
  engine::Weak<RankItem> self(this);
  auto bind = [&](const char* field, void (RankItem::*fn)()) {
    if (auto* b = Bound<engine::Button>(field))
      b->onClick.AddListener([self, fn] {
        if (RankItem* r = self.Get()) (r->*fn)();
      });
  };
  bind("headButton", &RankItem::OnHeadButtonClick);
  bind("jumpButton", &RankItem::OnJumpSelfRankingButtonClick);
  bind("expRankgiftBagObj", &RankItem::OnGifBagButtonClick);
  bind("globalgfitBagObj", &RankItem::OnGlobalRankGiftbagButtonClick);
}

void RankItem::Show(const char* field, bool on) {
  if (engine::GameObject* go = BoundObject(field)) go->SetActive(on);
}

void RankItem::SetPos(const char* field, engine::Vector2 pos) {
  if (engine::Transform* t = BoundTransform(field))
    if (engine::RectTransform* r = t->gameObject()->rectTransform()) r->SetAnchoredPosition(pos);
}

// Turns the image's object on as well, undoing an earlier Show(field, false), so a caller that
// wants it hidden must hide it afterwards. A missing sprite turns the object off, so an earlier
// row's picture can't stay.
bool RankItem::SetSprite(const char* field, const char* atlas, const std::string& name, bool nativeSize) {
  engine::Image* image = Bound<engine::Image>(field);
  if (!image) return false;
  std::shared_ptr<engine::Sprite> sprite = AssetsManager::Instance().LoadAtlasSprite(atlas, name);
  if (!sprite) {
    image->gameObject()->SetActive(false);
    return false;
  }
  image->SetSprite(sprite);
  if (nativeSize) image->SetNativeSize();
  image->gameObject()->SetActive(true);
  return true;
}

void RankItem::SetName(const std::string& name) {
  if (auto* t = Bound<engine::Text>("nameText")) {
    // A player's name is drawn as it is, never read as markup.
    t->SetSupportRichText(false);
    t->SetText(name);
  }
}

// With 1000 places, 1000 gives "1000" and 1001 gives "1000+". A count of 0 raises the bound to
// 99999, and -1, no place, gives the dash.
std::string RankItem::RankingText(int32_t ranking, int32_t rankMemberSize) {
  const int32_t places = rankMemberSize == 0 ? RankDataMgr::MaxRankingNumber : rankMemberSize;
  if (ranking == -1) return kDash;
  if (ranking > places) return std::to_string(places) + "+";
  return std::to_string(ranking);
}

void RankItem::SetItemData(const RankData& row, RankWindow* window, bool isSelf) {
  SetUp();
  mRow = row;
  mWindow = window;
  mIsSelf = isSelf;
  // The open tab decides the layout, while the data type picks the cached model that gives the
  // member count. Without a window both are Global.
  const RankType tab = window ? window->GetCurTabRankType() : RankType::Global;
  const RankType key = window ? window->GetDataRankType() : RankType::Global;
  const RankDataHttpModel* model = mData ? mData->GetRankDataModel(key) : nullptr;
  mRankMemberSize = model ? model->rankMemberSize : 0;
  const bool exp = tab == RankType::Exp;
  Show("goldRoot", true);
  Show("goldBoxRoot", true);
  Show("rewardRoot", false);
  Show("expRoot", false);
  Show("segmentImage", false);
  Show("segmentNameImage", false);

  Show("topRoot", false);
  Show("globalgfitBagObj", isSelf && tab == RankType::Global);
  Show("expRankgiftBagObj", isSelf && exp);
  if (exp) {
    Show("expRoot", true);
    if (auto* t = Bound<engine::Text>("expText")) t->SetText(std::to_string(row.amount));
    Show("rewardRoot", !row.rewards.empty());
    engine::Transform* slots = BoundTransform("rewardTransArr");
    const int n = slots ? slots->childCount() : 0;
    // All slots go off, then at most two come back: three rewards with four slots fill slots 0 and
    // 1. A reward without a sprite leaves its slot off, and the next one doesn't move up.
    for (int i = 0; i < n; ++i) slots->GetChild(i)->gameObject()->SetActive(false);
    for (int i = 0; i < n && i < 2 && i < static_cast<int>(row.rewards.size()); ++i) {
      engine::Transform* slot = slots->GetChild(i);
      const Reward& r = row.rewards[static_cast<size_t>(i)];
      engine::Transform* icon = slot->Find("Icon");
      auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
      auto sprite = image ? AssetsManager::Instance().LoadAtlasSprite(kItemAtlas, std::to_string(r.goodsId)) : nullptr;
      if (!sprite) continue;
      image->SetSprite(sprite);
      if (engine::Transform* c = slot->Find("Count"))
        if (auto* t = c->gameObject()->GetComponent<engine::Text>()) t->SetText(VantHelper::OptimizeMoney(r.count));
      slot->gameObject()->SetActive(true);
    }
    if (row.rewards.empty()) {
      if (auto* t = Bound<engine::Text>("goldText")) t->SetText(kDash);
      Show("goldBoxRoot", false);
    }
    if (isSelf) {
      Show("topRoot", true);
      if (auto* t = Bound<engine::Text>("topNumText")) t->SetText(row.top);
    }
  }
  // Overrides the value set at the top: the gold part shows for a row without rewards, whatever
  // the tab. On the Exp tab it then carries the dash set above.
  Show("goldRoot", row.rewards.empty());

  if (isSelf) SetPos("nameText", {kNameX, exp ? -407.37f : -377.0f});
  else SetPos("nameText", {kListNameX, exp ? 0.0f : 23.84f});

  // An account id of 0 or -1 marks a place without a player. Returning here skips the selection
  // test at the end, so a mark left by an earlier fill is cleared by hand.
  if (row.accountId == 0 || row.accountId == -1) {
    ResetDefaulte(isSelf);
    Show("selectObj", false);
    return;
  }
  SetName(exp ? VantHelper::OptimizeName(row.name, 9, 1, true) : row.name);
  if (HeadCtrl* h = HeadCtrl::Of(BoundObject("headCtrl"))) h->LoadHead(row.headImg, row.faceDynamicID, true, false);
  if (HeadFrameCtrl* f = HeadFrameCtrl::Of(BoundObject("headFrameCtrl")))
    f->PlaySpine(row.ornamentID, DefaultHeadFrameType::Common, true, false);
  if (auto* t = Bound<engine::Text>("startText")) t->SetText(std::to_string(row.starSize));
  if (!exp)
    if (auto* t = Bound<engine::Text>("goldText")) t->SetText(VantHelper::OptimizeMoney(row.amount));
  SetRanking(row.ranking);
  Show("startText", row.starSize > 0);
  Show("startsImage", row.starSize > 0);
  // The number picks both pictures by name: 3 gives SegmentIcon3 and SegmentName3. At 0 or below
  // there is no icon, and the name picture moves left.
  if (row.rankNo > 0) {
    SetSprite("segmentImage", kSegmentAtlas, "SegmentIcon" + std::to_string(row.rankNo), true);
    SetSprite("segmentNameImage", kSegmentAtlas, "SegmentName" + std::to_string(row.rankNo), true);
    SetPos("segmentNameImage", isSelf ? engine::Vector2{34.76f, -428.0f} : engine::Vector2{-165.0f, -22.9f});
  } else {
    Show("segmentImage", false);
    SetSprite("segmentNameImage", kSegmentAtlas, "SegmentName0", true);
    SetPos("segmentNameImage", isSelf ? engine::Vector2{-24.0f, -428.0f} : engine::Vector2{-222.66f, -22.9f});
  }
  // SetSprite may just have turned these images on, so the Exp tab has to hide them after it.
  if (exp) {
    Show("segmentImage", false);
    Show("segmentNameImage", false);
  }
  // Without user data the own id is 0, which selects no row, since rows with account 0 have
  // already returned.
  const int32_t own = HallWorld::UserData ? HallWorld::UserData->id() : 0;
  Show("selectObj", row.accountId == own);
}

// Text and picture exclude each other, so both go off first. Ranking 2 loads "Ranking2", while -1
// and 4 upwards become text. If the picture is missing, neither shows.
void RankItem::SetRanking(int32_t ranking) {
  Show("rankText", false);
  Show("rankImage", false);
  if (ranking != -1 && ranking < 4) {
    SetSprite("rankImage", kCommonAtlas, "Ranking" + std::to_string(ranking), false);
    return;
  }
  if (auto* t = Bound<engine::Text>("rankText")) t->SetText(RankingText(ranking, mRankMemberSize));
  Show("rankText", true);
}

// The own row still shows the signed-in player's name, head and frame, and returns before the
// segment part, whose images SetItemData has already hidden. An empty list row keeps its ranking
// and gets a dash for its name.
void RankItem::ResetDefaulte(bool isSelf) {
  const bool exp = mWindow && mWindow->GetCurTabRankType() == RankType::Exp;
  Show("startText", false);
  Show("startsImage", false);
  if (auto* t = Bound<engine::Text>("goldText")) t->SetText(kDash);
  UserDataMgr* user = HallWorld::UserData;
  if (isSelf) {
    const std::string nick = user ? user->nickName() : std::string();
    SetName(exp ? VantHelper::OptimizeName(nick, 9, 1, true) : nick);
    if (auto* t = Bound<engine::Text>("rankText")) t->SetText(kDash);
    Show("rankText", true);
    Show("rankImage", false);
    if (HeadCtrl* h = HeadCtrl::Of(BoundObject("headCtrl")))
      h->LoadHead(user ? user->faceUrl() : std::string(), user ? user->faceDynamicID() : 0, true, false);
    if (HeadFrameCtrl* f = HeadFrameCtrl::Of(BoundObject("headFrameCtrl")))
      f->PlaySpine(user ? user->frameid() : 0, DefaultHeadFrameType::Common, true, false);
    return;
  }
  SetName(kDash);
  if (HeadCtrl* h = HeadCtrl::Of(BoundObject("headCtrl"))) h->RestDefaulte();
  if (HeadFrameCtrl* f = HeadFrameCtrl::Of(BoundObject("headFrameCtrl"))) f->RestDefaulte();
  SetRanking(mRow.ranking);
  Show("segmentImage", false);
  SetSprite("segmentNameImage", kSegmentAtlas, "SegmentName0", true);
  SetPos("segmentNameImage", {-222.66f, -22.9f});
}

void RankItem::OnHeadButtonClick() {
  if (mRow.accountId == -1) return;
  engine::Transform* head = BoundTransform("headButton");
  engine::Vector3 pos = head ? head->position() : engine::Vector3::zero();
  // The window's point lies 3.4 to the right of the head and 1 up or down: a head at y 200 gives
  // 201, one at 300 gives 299.
  pos = pos + engine::Vector3(3.4f, pos.y < kHeadLow ? 1.0f : -1.0f, 0.0f);
  GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(kPlayerCardGame), mRow.accountId, pos, false, nullptr, true,
                                       -1, PlayerInfoType::Rank, 0);
}

void RankItem::OnJumpSelfRankingButtonClick() {
  BaseT::DisableButtonFor(Bound<engine::Button>("jumpButton"), 1.0f);
  // A member count of 0 is read as 1000 here, so ranking 1000 jumps, while 1001, 0 and -1 do
  // nothing.
  const int32_t places = mRankMemberSize == 0 ? 1000 : mRankMemberSize;
  if (mRow.ranking >= 1 && mRow.ranking <= places && mWindow) mWindow->JumpToSelfRanking();
}

void RankItem::OnGifBagButtonClick() { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<RankExpRewardWindow>(); }

void RankItem::OnGlobalRankGiftbagButtonClick() {
  Trelm::UIFramwork::UIManager::Instance().PopUpWindow<RankGlobalRewardWindow>();
}

void HallRankItem::SetItemData(const RankData* row) {
  HeadCtrl* h = HeadCtrl::Of(BoundObject("headCtrl"));
  HeadFrameCtrl* f = HeadFrameCtrl::Of(BoundObject("headFrameCtrl"));
  // Null means an empty place: head and frame are reset, so the item doesn't keep the last
  // player's picture.
  if (!row) {
    if (h) h->RestDefaulte();
    if (f) f->RestDefaulte();
    return;
  }
  if (h) h->LoadHead(row->headImg, row->faceDynamicID, true, false);
  if (f) f->PlaySpine(row->ornamentID, DefaultHeadFrameType::Common, true, false);
}

void HallRankItem::ShowTopRow(engine::GameObject* item, const nlohmann::json* row) {
  HallRankItem* hallItem = item ? item->GetComponent<HallRankItem>() : nullptr;
  if (!hallItem) {
    Debuger::Error("HallRankItem: the hall's top-place object {0} has no HallRankItem", item ? item->name() : "");
    return;
  }
  if (!row) {
    hallItem->SetItemData(nullptr);
    return;
  }
  RankRecordReader reader;
  const RankData data = RankData::Read(*row, reader);
  // A damaged row is logged and still drawn with what Read returned. Passing the address of a
  // local works because SetItemData keeps no pointer to it.
  if (reader.damaged) Debuger::Error("HallRankItem: a top row has members of the wrong kind: {0}", row->dump());
  hallItem->SetItemData(&data);
}

}  // namespace Game::Hall
