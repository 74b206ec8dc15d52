/*
 * Fills one day slot from its day record and the user's sign state, and sets up or takes away its
 * click. SetItemData binds the fields, writes the texts and then goes one of two ways: today's
 * slot gets the bright look and a button, while another slot goes through ShowNormalLook and may
 * get the signed mark. Whether the slot can be clicked is not kept in a flag: Clickable and
 * RemoveButtonCompnent read it from the button component on the plate.
 */
#include "events/signin/sign_in_item.h"

#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {
// The f suffix keeps the division in floating point; with a plain 255 these channels would come
// out as 0.
const engine::Color kNormalDay(171 / 255.0f, 101 / 255.0f, 40 / 255.0f, 1.0f);
const engine::Color kToday(1, 1, 1, 1);

// Swaps the first match only and returns the text unchanged when there is none: "Day X" with "3"
// becomes "Day 3".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
}  // namespace

void SignInItem::Bind() {
  imageBg = Bound<engine::Image>("imageBg");
  textDay = Bound<Trelm::UGUIPro::TextPro>("textDay");
  textNumber = Bound<Trelm::UGUIPro::TextPro>("textNumber");
  // Cleared first, so a template without the child leaves no text from an earlier bind.
  textNumberSecond = nullptr;
  if (Trelm::UGUIPro::TextPro* number = textNumber.Get())
    if (engine::Transform* second = number->transform()->Find("TextNumber"))
      textNumberSecond = second->gameObject()->GetComponent<Trelm::UGUIPro::TextPro>();
  alreadySignIn = BoundObject("alreadySignIn");
  signEffect = BoundObject("signEffect");
}

void SignInItem::SetItemData(const SignListInfo* info, const UserSignInfo& userSignInfo) {
  if (!info) {
    Debuger::Error("eventDailySignListInfo is Null  ,Plase Check Scripts!");
    return;
  }
  Bind();
  day_ = info->days;
  const bool lastDay = info->days == kLastDay;
  if (auto* t = textDay.Get())
    t->SetText(Replace(Trelm::UGUIPro::LocalizationManager::Instance().GetText("DayNumberTip"), "X", std::to_string(info->days)));
  // A day without rewards shows no amount.
  if (auto* t = textNumber.Get())
    t->SetText(info->rewards.empty() ? std::string() : VantHelper::OptimizeMoney(info->rewards.front().count));
  if (lastDay && info->rewards.size() > 1) {
    // When gold is not in front the two entries swap places: ids {5, 1} show entry 1 first, then
    // entry 0.
    const bool goldFirst = info->rewards[0].id == kGoldId;
    const EventRewardInfo& first = goldFirst ? info->rewards[0] : info->rewards[1];
    const EventRewardInfo& second = goldFirst ? info->rewards[1] : info->rewards[0];
    if (auto* t = textNumber.Get()) t->SetText(VantHelper::OptimizeMoney(first.count));
    if (auto* t = textNumberSecond.Get()) t->SetText(VantHelper::OptimizeMoney(second.count));
  }
  if (engine::GameObject* mark = alreadySignIn.Get()) mark->SetActive(false);
  // While hasSign is false, days is the day still to be signed: with days 3, slot 3 comes in here,
  // slots 1 and 2 get the mark below and slot 4 does not. Once hasSign is true, slot 3 is marked
  // as well.
  if (!userSignInfo.hasSign && userSignInfo.days == info->days) {
    if (auto* t = textDay.Get()) t->SetColor(kToday);
    if (engine::GameObject* glow = signEffect.Get()) glow->SetActive(true);
    engine::Image* bg = imageBg.Get();
    if (!bg) return;
    bg->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, lastDay ? "bg_qiriqiandao_Day7_kelingqu" : "bg_qiriqiandao_kelingqu"));
    auto* click = bg->gameObject()->GetComponent<engine::Button>();
    // One going away at the end of this frame is not reused.
    if (click && !click->interactable()) {
      engine::Object::DestroyImmediate(click);
      click = nullptr;
    }
    if (!click) click = bg->gameObject()->AddComponent<engine::Button>();
    click->transition = engine::Selectable::Transition::None;
    // The button may be left from an earlier fill, so its old listener goes before the new one is
    // added.
    click->onClick.RemoveAllListeners();
    click->onClick.AddListener([this] {
      if (!Clickable()) return;
      // The call runs on a copy, so setting clickCollect anew from inside it does not destroy the
      // function being run.
      auto collect = clickCollect;
      if (collect) collect();
      RemoveButtonCompnent();
    });
    return;
  }
  // Picks the plate by day_, so it has to come after day_ is set above.
  ShowNormalLook();
  if (engine::GameObject* mark = alreadySignIn.Get()) mark->SetActive(userSignInfo.days >= info->days);
}

void SignInItem::RemoveButtonCompnent() {
  engine::Image* bg = imageBg.Get();
  if (!bg) return;
  // Gone at the end of the frame (this may run inside the click itself); not clickable from now.
  if (auto* click = bg->gameObject()->GetComponent<engine::Button>(); click && click->interactable()) {
    // SetItemData also reads this flag, to tell a button that is going away from one it can reuse.
    click->SetInteractable(false);
    engine::Object::Destroy(click);
  }
}

bool SignInItem::Clickable() const {
  engine::Image* bg = imageBg.Get();
  auto* click = bg ? bg->gameObject()->GetComponent<engine::Button>() : nullptr;
  return click && click->interactable();
}

void SignInItem::ShowNormalLook() {
  RemoveButtonCompnent();
  if (auto* t = textDay.Get()) t->SetColor(kNormalDay);
  if (engine::GameObject* glow = signEffect.Get()) glow->SetActive(false);
  if (engine::Image* bg = imageBg.Get())
    bg->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, day_ == kLastDay ? "bg_qiriqiandao_Day7" : "bg_qiriqiandao_putong"));
}

void RegisterSignInItem() { Trelm::UIFramwork::RegisterBindingReader<SignInItem>("SignInItem"); }

}  // namespace Game::Hall
