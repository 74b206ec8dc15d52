/*
 * Shows messages on one shared toast. ToastManager makes it from its template when first needed
 * and keeps a weak reference to it. ShowToast chooses the text and duration, from the config or
 * from its arguments, and Display fills the label, starts the pop and schedules HideToast. Hiding
 * only sets the alpha to zero, so the object stays ready for the next message and IsShowing can
 * read its state from the alpha.
 */
#include "ui/framework/toast.h"

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/base_t.h"
#include "core/timer_manager.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Trelm::UIFramwork {

namespace {

engine::Weak<Toast>& TheToast() {
  // Held weakly, so once the toast is destroyed Get gives null and Instance makes a new one.
  static engine::Weak<Toast> toast;
  return toast;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the pattern, such
  // as "xxxA" for "xxx", does not loop forever. The pattern must not be empty.
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) s.replace(pos, from.size(), to);
}

float DurationOf(ToastEnum kind) { return kind == ToastEnum::LongToast ? Toast::kLongSeconds : Toast::kNormalSeconds; }

}  // namespace

void Toast::Bind() {
  // Only unset references are looked up, which lets every entry point call Bind freely.
  if (!canvasGroup) canvasGroup = Bound<engine::CanvasGroup>("canvasGroup");
  if (!ContentRootTrans) ContentRootTrans = BoundTransform("ContentRootTrans");
  if (!canvas) canvas = Bound<engine::Canvas>("canvas");
  if (!ConentTextPro) ConentTextPro = Bound<Trelm::UGUIPro::TextPro>("ConentTextPro");
}

void Toast::ShowToast(const std::string& text, bool loadKey, const std::string& replaceStr1,
                      const std::string& replaceStr2, ToastEnum kind, ToastCountCallback callBack) {
  Bind();
  // The previous message's timer has to go first, or it would hide the new message before its time
  // is up.
  TimerManager::RemoveTimer(mHideTimerId);
  // The countdown in Display is started on this same label object, so the previous one is
  // cancelled here before another begins.
  if (engine::Text* label = ConentTextPro.Get()) BaseT::CancelTweens(label->gameObject());
  std::string shown = text;
  if (loadKey) {
    auto row = ConfigConter::GetToastData(text);
    // With loadKey the config row decides both text and duration, and `kind` is ignored. A missing
    // row shows "noConfig" for the normal time.
    shown = row ? row->value : std::string("noConfig");
    if (!replaceStr1.empty()) ReplaceAll(shown, "xxx", replaceStr1);
    if (!replaceStr2.empty()) ReplaceAll(shown, "xxx", replaceStr2);
    mDuration = DurationOf(row ? row->toastEnum : ToastEnum::NormalToast);
  } else {
    mDuration = DurationOf(kind);
  }
  Display(shown, std::move(callBack));
}

void Toast::ShowToast(int32_t code) {
  Bind();
  UiLog("ShowToast:" + std::to_string(code));
  auto row = ConfigConter::GetSocketErrorData(code);
  std::string text = row ? row->value : std::string();
  // A row with the value "Busy" and showErrorCode set gives "Busy (1001)" for code 1001.
  if (row && row->showErrorCode) text += " (" + std::to_string(code) + ")";
  // The text is already final, so loadKey is false and no second config lookup takes place.
  ShowToast(text, false, "", "", row ? row->toastEnum : ToastEnum::NormalToast, {});
}

void Toast::Display(const std::string& text, ToastCountCallback callBack) {
  engine::Text* label = ConentTextPro.Get();
  if (label) label->SetText(text);
  if (engine::Transform* content = ContentRootTrans.Get()) {
    // Shrinking to 0.8 first makes the pop play again on a toast that already stands at full
    // scale.
    content->SetLocalScale(engine::Vector3(0.8f, 0.8f, 0.8f));
    engine::TweenScale(content, engine::Vector3::one(), 0.3f).SetEase(engine::Ease::OutBack);
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
  if (engine::Canvas* c = canvas.Get()) c->worldCamera = UIManager::Instance().UICamera();
  // The id is kept so that the next ShowToast can remove this timer.
  mHideTimerId = TimerManager::DelayCall(
      mDuration, TimerBase::Callback::Owned(this, [this](int32_t) { HideToast(); }));
  if (callBack && label) {
    // The number of one-second steps is the duration cut to whole seconds: 2.5 would give 2.
    BaseT::DelayCallLoop(label->gameObject(), 1.0f, static_cast<int32_t>(mDuration),
                         [callBack](int32_t remaining) { callBack(remaining); });
  }
}

void Toast::HideToast() {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
}

void Toast::UpdateToast(const std::string& text) {
  Bind();
  // A toast that has faded out keeps its old text, and an update does not bring it back.
  if (!IsShowing()) return;
  if (engine::Text* label = ConentTextPro.Get()) label->SetText(text);
}

bool Toast::IsShowing() const {
  engine::CanvasGroup* group = canvasGroup.Get();
  return group && group->alpha > 0.0f;
}

std::string Toast::CurrentText() const {
  engine::Text* label = ConentTextPro.Get();
  return label ? label->text() : std::string();
}

Toast* ToastManager::Current() { return TheToast().Get(); }

Toast* ToastManager::Instance() {
  if (Toast* t = TheToast().Get()) return t;
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(kTemplatePath, nullptr, true, true, true);
  Toast* toast = obj ? obj->GetComponent<Toast>() : nullptr;
  // Nothing is stored on failure, so the next call tries again; callers have to check for null.
  if (!toast) {
    UiError(std::string("no toast could be made from ") + kTemplatePath);
    return nullptr;
  }
  toast->Bind();
  TheToast() = toast;
  return toast;
}

void ToastManager::ShowToast(const std::string& key, const std::string& replaceStr1, const std::string& replaceStr2,
                             bool loadKey, ToastCountCallback callBack) {
  if (Toast* t = Instance()) t->ShowToast(key, loadKey, replaceStr1, replaceStr2, ToastEnum::NormalToast, std::move(callBack));
}

void ToastManager::ShowToast(const std::string& key, bool loadKey) { ShowToast(key, "", "", loadKey, {}); }

void ToastManager::ShowToast(const std::string& text, ToastEnum kind, bool loadKey, ToastCountCallback callBack) {
  if (Toast* t = Instance()) t->ShowToast(text, loadKey, "", "", kind, std::move(callBack));
}

void ToastManager::ShowToast(int32_t code) {
  if (Toast* t = Instance()) t->ShowToast(code);
}

void ToastManager::UpdateToast(const std::string& text) {
  // Goes through Current, not Instance, so an update does not create a toast when there is none.
  if (Toast* t = Current()) t->UpdateToast(text);
}

}  // namespace Trelm::UIFramwork
