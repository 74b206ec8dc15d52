/*
 * Shows for each pip how many of its seven tiles the player has not seen yet, and on a long press
 * lists those seven tiles with the seen ones masked. UpdateBoardPoint recounts from the line and
 * the hand, while ChangeBoardPoint lowers the shown digits by one for a single new tile and rolls
 * them. The digit on screen is itself the stored count, so a running roll must be settled before
 * the next step. Bind resolves the children once, and missing ones are skipped.
 */
#include "games/domino/card_point_counter.h"

#include <algorithm>
#include <string>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/util/numeric.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "games/domino/fill_card_area.h"
#include "games/domino/ui_domino.h"
#include "ui/text/text_pro.h"

namespace Game::Domino {

namespace {

// In a double-six set each pip is on seven tiles: 3 appears with 0 to 6, the double 3-3 included.
constexpr int32_t kTilesPerPip = 7;

bool ValidPip(int32_t pip) { return pip >= 0 && pip <= 6; }

engine::GameObject* Child(const engine::Component* c, const char* path) {
  engine::Transform* t = c && c->transform() ? c->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const engine::Component* c, const char* path) {
  engine::GameObject* go = Child(c, path);
  return go ? go->GetComponent<T>() : nullptr;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// ---- PointCounter_DiceItem ----

void PointCounter_DiceItem::Bind() {
  if (bound_) return;
  bound_ = true;
  selectBg = Child(this, "select");
  curNum = ChildComponent<Trelm::UGUIPro::TextPro>(this, "mask/num");
  nextNum = ChildComponent<Trelm::UGUIPro::TextPro>(this, "mask/num/num_next");
}

void PointCounter_DiceItem::ShowSelectBg(bool on) {
  Bind();
  SetActive(selectBg.Get(), on);
}

// Reads the count back from the label. Text that is no number, or a number outside 1 to 7, counts
// as 0, so a count-down from it stays at 0.
int32_t PointCounter_DiceItem::ShownCount() const {
  const Trelm::UGUIPro::TextPro* cur = curNum.Get();
  if (!cur) return 0;
  const auto v = core::TryParseInt64(cur->text());
  return v && *v > 0 && *v <= kTilesPerPip ? static_cast<int32_t>(*v) : 0;
}

void PointCounter_DiceItem::EndRoll() {
  if (Trelm::UGUIPro::TextPro* cur = curNum.Get()) {
    if (Trelm::UGUIPro::TextPro* next = nextNum.Get()) cur->SetText(next->text());
    // num_next is a child of num and moved along with it. Once num carries the new digit, jumping
    // home leaves the same digit in view.
    cur->transform()->SetLocalPosition(numHome);
  }
}

void PointCounter_DiceItem::SetCount(int32_t count) {
  Bind();
  // A roll still running would write its older end value over this one when it completes.
  roll_.Kill();
  roll_ = {};
  const std::string text = std::to_string(std::max(0, count));
  // Both labels get the same text, so no difference is left for MoveText to roll.
  if (Trelm::UGUIPro::TextPro* next = nextNum.Get()) next->SetText(text);
  if (Trelm::UGUIPro::TextPro* cur = curNum.Get()) {
    cur->SetText(text);
    cur->transform()->SetLocalPosition(numHome);
  }
}

void PointCounter_DiceItem::CountDown() {
  Bind();
  // Completing the running roll first makes its end value the shown one. Two quick steps from 5
  // then give 4 and 3; otherwise the second would read 5 again and a step would be lost.
  if (Rolling()) roll_.Complete();
  if (Trelm::UGUIPro::TextPro* next = nextNum.Get()) next->SetText(std::to_string(std::max(0, ShownCount() - 1)));
  MoveText();
}

void PointCounter_DiceItem::MoveText() {
  Bind();
  Trelm::UGUIPro::TextPro* cur = curNum.Get();
  Trelm::UGUIPro::TextPro* next = nextNum.Get();
  // Equal texts mean nothing to roll, as when a count of 0 is lowered and stays 0.
  if (!cur || !next || cur->text() == next->text()) return;
  // The tween may outlive the item, so its callback holds a weak reference and does nothing once
  // the item is gone.
  engine::Weak<PointCounter_DiceItem> self(this);
  roll_ = engine::TweenLocalMoveY(cur->transform(), kRollEndY, kRollSeconds);
  roll_.OnComplete([self] {
    if (PointCounter_DiceItem* item = self.Get()) item->EndRoll();
  });
}

// ---- PointCounter_CardItem ----

void PointCounter_CardItem::Bind() {
  if (bound_) return;
  bound_ = true;
  topImg = ChildComponent<engine::Image>(this, "top");
  botImg = ChildComponent<engine::Image>(this, "bottom");
  seenMask = Child(this, "mask");
}

void PointCounter_CardItem::SetCardPoint(int32_t head, int32_t tail) {
  Bind();
  head_ = head;
  tail_ = tail;
  auto half = [](engine::Image* img, int32_t pip) {
    if (!img) return;
    // A blank half has no sprite and is switched off.
    const bool show = pip > 0 && pip <= 6;
    SetActive(img->gameObject(), show);
    if (show) CardPointCounter::SetPipSprite(img, pip);
  };
  half(topImg.Get(), head);
  half(botImg.Get(), tail);
  // Looked up when the tile is set, so the mask shows what the line and the hand hold at that
  // moment.
  SetActive(seenMask.Get(), CardPointCounter::Seen(head, tail));
}

// ---- CardPointCounter ----

void CardPointCounter::SetPipSprite(engine::Image* image, int32_t pip) {
  if (!image || pip < 1 || pip > 6) return;
  if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(kPipAtlas, kPipSprite + std::to_string(pip)))
    image->SetSprite(sprite);
}

// Adds the tiles on the line to those in the player's hand; a manager that does not exist adds
// nothing.
int32_t CardPointCounter::SeenCount(int32_t pip) {
  int32_t seen = 0;
  if (const FillCardArea* line = FillCardArea::Inst) seen += line->GetNumByCardPoint(pip);
  if (const DoCardManager* hand = DoCardManager::Inst) seen += hand->GetNumByCardPoint(pip);
  return seen;
}

bool CardPointCounter::Seen(int32_t head, int32_t tail) {
  // The row asks for (smaller, larger); a tile may have been dealt the other way round.
  for (const auto& [h, t] : {std::pair{head, tail}, std::pair{tail, head}}) {
    if (const FillCardArea* line = FillCardArea::Inst; line && line->GetCardItem(h, t)) return true;
    if (const DoCardManager* hand = DoCardManager::Inst; hand && hand->GetMyCard(h, t)) return true;
  }
  return false;
}

void CardPointCounter::Bind() {
  if (bound_) return;
  bound_ = true;
  for (int32_t j = 0; j < kPips; ++j) {
    const std::string dice = "dice" + std::to_string(j);
    const std::string item = "card_detail/item" + std::to_string(j);
    pipButtons[j] = ChildComponent<Trelm::UGUIPro::ButtonPro>(this, dice.c_str());
    pipItems[j] = ChildComponent<PointCounter_DiceItem>(this, dice.c_str());
    detailItems[j] = ChildComponent<PointCounter_CardItem>(this, item.c_str());
    if (PointCounter_DiceItem* d = pipItems[j].Get()) d->Bind();
    if (PointCounter_CardItem* c = detailItems[j].Get()) c->Bind();
    // The button's face: the pip it counts (0 is the blank half).
    SetPipSprite(ChildComponent<engine::Image>(this, (dice + "/pip").c_str()), j);
    // SetPipSprite ignores 0, so the blank button's image is hidden instead of keeping the
    // template's sprite.
    SetActive(Child(this, (dice + "/pip").c_str()), j > 0);
  }
  detailPanel = Child(this, "card_detail");
  detailArrow = ChildComponent<engine::Image>(this, "card_detail/arrow");
}

// Wires each pip button: a long press opens the detail, and release or click closes it. A missing
// button is logged and the others still work.
void CardPointCounter::Awake() {
  Bind();
  for (int32_t j = 0; j < kPips; ++j) {
    Trelm::UGUIPro::ButtonPro* button = pipButtons[j].Get();
    if (!button) {
      Debuger::Error("CardPointCounter: pip button dice{0} is missing", j);
      continue;
    }
    button->AddButtonLongListener(Trelm::UGUIPro::ButtonAction::Owned(this, [this, j] { ShowDetail(j); }));
    // Kept in a member because OnDestroy has to hand the same action back to remove it.
    clickActions_[j] = Trelm::UGUIPro::ButtonAction::Owned(this, [this] { HideDetail(); });
    button->AddButtonClick(clickActions_[j]);
    engine::Weak<CardPointCounter> self(this);
    button->OnPointerUpListener = [self] {
      if (CardPointCounter* c = self.Get()) c->HideDetail();
    };
  }
  selectedPip = -1;
  HideDetail();
}

// A full recount, so tiles that came out while the counter was off are included.
void CardPointCounter::OnEnable() { UpdateBoardPoint(); }

void CardPointCounter::OnDisable() { HideDetail(); }

void CardPointCounter::OnDestroy() {
  for (int32_t j = 0; j < kPips; ++j) {
    if (Trelm::UGUIPro::ButtonPro* button = pipButtons[j].Get()) {
      button->RemoveButtonClick(clickActions_[j]);
      button->OnPointerUpListener = nullptr;
    }
  }
}

void CardPointCounter::UpdateBoardPoint() {
  Bind();
  for (int32_t p = 0; p < kPips; ++p)
    if (PointCounter_DiceItem* item = pipItems[p].Get()) item->SetCount(std::max(0, kTilesPerPip - SeenCount(p)));
}

void CardPointCounter::CountDown(int32_t pip) {
  if (!ValidPip(pip)) return;
  if (PointCounter_DiceItem* item = pipItems[pip].Get()) item->CountDown();
}

// Call once per newly seen tile: there is no check for repeats, and a second call would lower the
// counts again. Invalid pips change nothing.
void CardPointCounter::ChangeBoardPoint(int32_t head, int32_t tail) {
  Bind();
  int32_t items = 0;
  for (const auto& i : pipItems) items += i.Get() != nullptr;
  Debuger::Log("ChangeBoardPoint:{0}|{1}|{2}", head, tail, items);
  if (!ValidPip(head) || !ValidPip(tail)) {
    Debuger::Error("ChangeBoardPoint: pips {0}|{1} outside 0-6; counts left as they are", head, tail);
    return;
  }
  // Each pip has its own item, so the second count-down reads the value shown before the first.
  CountDown(head);
  // A double is one tile, so 4-4 lowers the count of 4 once.
  if (tail != head) CountDown(tail);
  // An open detail that lists this tile is rebuilt. Its mask comes from Seen, so the line or the
  // hand must already hold the tile when this is called.
  if (selectedPip >= 0 && (selectedPip == head || selectedPip == tail) && detailPanel &&
      detailPanel->activeSelf())
    ShowDetail(selectedPip);
}

void CardPointCounter::ShowAllSelectBg(bool on) {
  for (const auto& i : pipItems)
    if (PointCounter_DiceItem* item = i.Get()) item->ShowSelectBg(on);
}

void CardPointCounter::ShowDetail(int32_t pip) {
  Bind();
  if (!ValidPip(pip)) return;
  selectedPip = pip;
  SetActive(detailPanel.Get(), true);
  // Clears the former highlight first, so only the chosen pip stays marked.
  ShowAllSelectBg(false);
  PointCounter_DiceItem* item = pipItems[pip].Get();
  if (item) item->ShowSelectBg(true);
  if (engine::Image* arrow = detailArrow.Get(); arrow && item) {
    engine::GameObject* bg = item->selectBg.Get();
    const engine::Vector3 under = (bg ? bg->transform() : item->transform())->position();
    engine::Vector3 at = arrow->transform()->position();
    // Only x follows the button; the arrow keeps its own height on the panel.
    at.x = under.x;
    arrow->transform()->SetPosition(at);
  }
  for (int32_t k = 0; k < kPips; ++k) {
    // Lists the partners from 6 down to 0, smaller pip first: for pip 2 the slots show 2-6, 2-5,
    // 2-4, 2-3, 2-2, 1-2 and 0-2.
    const int32_t other = 6 - k;
    if (PointCounter_CardItem* tile = detailItems[k].Get())
      tile->SetCardPoint(std::min(other, pip), std::max(other, pip));
  }
}

// Can be called when nothing is open, as Awake does, and a release followed by a click may run it
// twice.
void CardPointCounter::HideDetail() {
  Bind();
  SetActive(detailPanel.Get(), false);
  selectedPip = -1;
  ShowAllSelectBg(false);
}

}  // namespace Game::Domino
