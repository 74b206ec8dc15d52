/*
 * Drives the jackpot panel's digit wheels, three-stage effect and explanation bubble. InitSkin
 * must run first, because it picks the effect images and the animator that ChangeStage uses later.
 * UpdateData and JackpotReward then pass through ChangeStage and RollDigits, which compare the new
 * value with the stage and digits already shown and animate only the difference. View pointers are
 * tested for life before use, so a layout may leave elements out.
 */
#include "games/qiuqiu/qq_jackpot_item.h"

#include <memory>
#include <string>

#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "ui/input/button_pro.h"
#include "ui/text/text_pro.h"

namespace Game::QiuQiu {

namespace {

bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

void Show(engine::GameObject* go, bool on) {
  if (Alive(go)) go->SetActive(on);
}

}  // namespace

// Up to and including half the limit is stage 0, below the limit stage 1, and from the limit on
// stage 2. With a limit of 1000, 500 gives 0, 501 gives 1 and 1000 gives 2. Half is taken in
// floating point, so a limit of 5 splits at 2.5 and an amount of 3 is already stage 1.
int32_t QQJackpotItem::StageOf(int64_t amount, int64_t limit) {
  const float a = static_cast<float>(amount);
  const float half = static_cast<float>(limit) / 2;
  if (a <= half) return 0;
  if (amount < limit) return 1;
  return 2;
}

void QQJackpotItem::InitSkin(const Game::Jackpot::pb::PurpleShellTaskPub& pub) {
  Debuger::Log("InitSkin");
  const bool shells = pub.goodsid() == kShellGoods;
  const bool other = pub.goodsid() == kOtherGoods;
  if (Alive(Ani)) Show(Ani->gameObject(), shells);
  Show(ShellIcon, shells);
  if (Alive(RpAni)) Show(RpAni->gameObject(), other);
  Show(RpIcon, other);
  // Goods matching neither constant hide both icons but still use the Rp effect set, so effects_
  // never becomes null.
  effects_ = shells ? &ShellEffect : &RpEffect;
  animation_ = shells ? Ani : RpAni;
  ResetExplain();
  for (auto* digit : BetsNum) {
    if (!Alive(digit)) continue;
    digit->SetText("0");
    engine::Transform* t = digit->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition(engine::Vector3(p.x, kDigitRestY, p.z));
  }
  for (auto* incoming : BetsText)
    if (Alive(incoming)) incoming->gameObject()->SetActive(false);
  // Removing the action before adding it keeps one handler per button when InitSkin runs again.
  auto bind = [this](Trelm::UGUIPro::ButtonProBase* button, void (QQJackpotItem::*method)()) {
    if (!Alive(button)) return;
    const Trelm::UGUIPro::ButtonAction action(this, method);
    button->RemoveButtonClick(action);
    button->AddButtonClick(action);
  };
  bind(TopBtn, &QQJackpotItem::OpenRules);
  bind(BotBtn, &QQJackpotItem::OpenRules);
  bind(TopPaoBtn, &QQJackpotItem::CloseTop);
  bind(BotPaoBtn, &QQJackpotItem::CloseBottom);
}

void QQJackpotItem::UpdateData(const Game::Jackpot::pb::PurpleShellTaskPub& pub, std::function<void()> callback,
                               bool immediate) {
  TaskShow(pub);
  if (WorldManager::IsQiuQiuWorld() && Alive(QQTitle)) {
    const int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
    // With no entry for the current language, the title keeps its earlier text.
    for (const auto& title : pub.jackpottitle())
      if (title.languageid() == language) {
        // Server text: shown as it reads, never as markup.
        QQTitle->SetSupportRichText(false);
        QQTitle->SetText(title.content());
      }
  }
  if (pub.reset()) ShowTopExplain("JackPotRewardReSet");
  // The stage changes before the roll because RollDigits runs the callback at once when no digit
  // differs; the callback therefore sees the new stage.
  ChangeStage(immediate, pub.jackpotamount(), pub.jackpotlimit(), pub.reset());
  RollDigits(pub.jackpotamount(), std::move(callback));
}

void QQJackpotItem::ResetExplain() {
  Show(TopExplain, false);
  Show(BotExplain, false);
}

void QQJackpotItem::JackpotReward(int64_t amount, int64_t limit) {
  ShowTopExplain("JackPotRewardReSet");
  ChangeStage(false, amount, limit, true);
  RollDigits(amount, nullptr);
}

void QQJackpotItem::ShowTopExplain(const std::string& key) {
  if (Alive(TopExplainTxt)) TopExplainTxt->SetText(Trelm::UGUIPro::LocalizationManager::Instance().GetText(key));
  Show(BotExplain, false);
  if (!Alive(TopExplain)) return;
  TopExplain->SetActive(true);
  // Cancels the hide timer of an earlier bubble, which would otherwise close this one before its
  // three seconds are over.
  BaseT::CancelTweens(TopExplain);
  // The timer captures the object, not this item, and Show tests that it is still alive when the
  // time comes.
  engine::GameObject* bubble = TopExplain;
  BaseT::DelayCall(TopExplain, kBubbleSeconds, [bubble] { Show(bubble, false); });
}

void QQJackpotItem::ChangeStage(bool immediate, int64_t amount, int64_t limit, bool reset) {
  const int32_t target = StageOf(amount, limit);
  // The immediate path sets the images directly, without a clip, and ignores reset. Only the image
  // of the current stage stays active, at full opacity.
  if (immediate) {
    stage = target;
    for (int32_t i = 0; i < 3; ++i) {
      engine::Image* image = (*effects_)[i];
      if (!Alive(image)) continue;
      if (i == stage) {
        engine::Color c = image->color();
        c.a = 1;
        image->SetColor(c);
      }
      image->gameObject()->SetActive(i == stage);
    }
    return;
  }
  auto play = [this](const char* clip) {
    if (Alive(animation_)) animation_->Play(clip);
  };
  // A reset plays the return to stage 0 even from stage 0, then falls through. If the new amount
  // already belongs to stage 1 or 2, that stage's clip is started right after it.
  if (reset || (target == 0 && stage != 0)) {
    stage = 0;
    play("jackpotC2A");
  }
  if (target == 1 && stage != 1) {
    stage = 1;
    play("jackpotA2B");
  }
  if (target == 2 && stage != 2) {
    stage = 2;
    play("jackpotB2C");
  }
}

// Wheels hold one digit each, units first. Running tweens are killed and the earlier callback is
// run before the new roll begins, then each wheel returns to its rest height, since a killed tween
// can leave it part of the way up.
void QQJackpotItem::RollDigits(int64_t amount, std::function<void()> callback) {
  for (auto* digit : BetsNum)
    if (Alive(digit)) engine::Tweens::Kill(digit->transform());
  // A roll cut short still reports, so every roll runs its callback exactly once.
  if (auto pending = std::exchange(pendingRoll_, nullptr)) pending();
  for (size_t i = 0; i < BetsNum.size(); ++i) {
    auto* digit = BetsNum[i];
    if (!Alive(digit)) continue;
    engine::Transform* t = digit->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition(engine::Vector3(p.x, kDigitRestY, p.z));
    if (i < BetsText.size() && Alive(BetsText[i])) BetsText[i]->gameObject()->SetActive(false);
  }
  std::string digits = std::to_string(amount < 0 ? 0 : amount);
  auto changed = std::make_shared<int32_t>(0);
  std::vector<std::pair<size_t, std::string>> rolls;
  for (size_t i = 0; i < BetsNum.size(); ++i) {
    // Wheels beyond the number's length show 0, and unchanged digits stay still. Going from 1199
    // to 1205 on four wheels rolls the units, tens and hundreds but not the thousands, so the
    // shared counter starts at 3.
    const std::string next(1, i < digits.size() ? digits[digits.size() - 1 - i] : '0');
    if (!Alive(BetsNum[i]) || BetsNum[i]->text() == next) continue;
    rolls.emplace_back(i, next);
  }
  if (rolls.empty()) {
    if (callback) callback();
    return;
  }
  *changed = static_cast<int32_t>(rolls.size());
  // Kept in the member and not in a tween, so a newer roll can still find and run it after killing
  // the tweens.
  pendingRoll_ = std::move(callback);
  for (const auto& [i, next] : rolls) {
    Trelm::UGUIPro::TextPro* digit = BetsNum[i];
    Trelm::UGUIPro::TextPro* incoming = i < BetsText.size() && Alive(BetsText[i]) ? BetsText[i] : nullptr;
    if (incoming) {
      incoming->SetText(next);
      incoming->gameObject()->SetActive(true);
    }
    engine::Transform* t = digit->transform();
    const engine::Vector3 rest = t->localPosition();
    engine::TweenLocalMoveY(t, kDigitRollY, kRollSeconds).OnComplete([this, digit, incoming, rest, next, changed] {
      digit->SetText(next);
      digit->transform()->SetLocalPosition(rest);
      if (incoming) incoming->gameObject()->SetActive(false);
      // The last wheel to finish reports. The member is emptied before the call, so a callback
      // that starts another roll is not run again by it.
      if (--*changed == 0)
        if (auto done = std::exchange(pendingRoll_, nullptr)) done();
    });
  }
}

void QQJackpotItem::BindOwn() {
  // Without configured paths, the members keep whatever they already hold.
  if (paths.empty()) return;
  auto text = [this](const char* key) -> Trelm::UGUIPro::TextPro* {
    engine::GameObject* go = PathObject(key);
    return go ? go->GetComponent<Trelm::UGUIPro::TextPro>() : nullptr;
  };
  auto button = [this](const char* key) -> Trelm::UGUIPro::ButtonProBase* {
    engine::GameObject* go = PathObject(key);
    return go ? go->GetComponent<Trelm::UGUIPro::ButtonProBase>() : nullptr;
  };
  QQTitle = text("QQTitle");
  ShellIcon = PathObject("ShellIcon");
  RpIcon = PathObject("RpIcon");
  BetsNum = PathChildTexts("BetsNum");
  BetsText = PathChildTexts("BetsText");
  TopExplain = PathObject("TopExplain");
  TopExplainTxt = text("TopExplainTxt");
  BotExplain = PathObject("BotExplain");
  TopBtn = button("TopBtn");
  BotBtn = button("BotBtn");
  TopPaoBtn = button("TopPaoBtn");
  BotPaoBtn = button("BotPaoBtn");
}

void RegisterQQJackpotItemReader() { Game::Jackpot::RegisterJackpotItemReader<QQJackpotItem>("QQJackpotItem"); }

void QQJackpotItem::OpenRules() {
  Game::Jackpot::JackpotRuleWindow::ShowRules(static_cast<int32_t>(Game::Jackpot::JackpotRuleType::JackpotQiuqiu));
}

// Also drops the pending hide timer, which has nothing left to do once the bubble is closed by
// hand.
void QQJackpotItem::CloseTop() {
  Show(TopExplain, false);
  if (Alive(TopExplain)) BaseT::CancelTweens(TopExplain);
}

void QQJackpotItem::CloseBottom() {
  Show(BotExplain, false);
  if (Alive(BotExplain)) BaseT::CancelTweens(BotExplain);
}

}  // namespace Game::QiuQiu
