/*
 * Runs the confirm dialog: waking binds its labels and buttons, SetContent fills them and stores
 * the two callbacks, and a click runs the matching callback before hiding the dialog. The order
 * matters, because OnShow clears both callbacks. SetContent must therefore follow the show, or the
 * clicks would find nothing to run.
 */
#include "ui/framework/select_window.h"

#include "core/localization.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Trelm::UIFramwork {

namespace {

void SetText(const engine::Weak<Trelm::UGUIPro::TextPro>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void Place(const engine::Weak<engine::Button>& button, bool shown, int32_t width) {
  engine::Button* b = button.Get();
  if (!b) return;
  // The width is set whether or not the button is shown, so a hidden button changes size too; its
  // height is left alone.
  b->gameObject()->SetActive(shown);
  if (engine::RectTransform* rt = b->gameObject()->rectTransform())
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(width));
}

}  // namespace

void SelectWindowDataComponent::GeneratorListener(WindowBase* window) {
  TitleTextPro = Bound<Trelm::UGUIPro::TextPro>("TitleTextPro");
  SureButton = Bound<engine::Button>("SureButton");
  SureTextPro = Bound<Trelm::UGUIPro::TextPro>("SureTextPro");
  CancelButton = Bound<engine::Button>("CancelButton");
  CancelTextPro = Bound<Trelm::UGUIPro::TextPro>("CancelTextPro");
  ConentTextPro = Bound<Trelm::UGUIPro::TextPro>("ConentTextPro");
  // The fields are resolved for whatever window is passed, but the clicks need the handlers of
  // SelectWindow, so another window type leaves the buttons unbound.
  auto* dialog = dynamic_cast<SelectWindow*>(window);
  if (!dialog) return;
  window->AddButtonClickListener(SureButton.Get(), [dialog] { dialog->OnSureClick(); }, true);
  window->AddButtonClickListener(CancelButton.Get(), [dialog] { dialog->OnCancelClick(); }, true);
}

void SelectWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) mDataComponent = obj->GetComponent<SelectWindowDataComponent>();
  if (auto* data = mDataComponent.Get()) data->GeneratorListener(this);
  WindowBase::OnAwake();
}

void SelectWindow::OnShow() {
  WindowBase::OnShow();
  mConfirmCallback = nullptr;
  mCancelCallback = nullptr;
}

void SelectWindow::SetContent(SelectType type, const std::string& content, Action confrimCallback,
                              Action cancelCallback, const std::string& confrimTxt, const std::string& cancelTxt,
                              bool loadkey, const std::string& title, engine::TextAnchor aligment) {
  auto& texts = UGUIPro::LocalizationManager::Instance();
  // Stored before the data check, so the callbacks are replaced even when the dialog has no data
  // component to fill.
  mConfirmCallback = std::move(confrimCallback);
  mCancelCallback = std::move(cancelCallback);
  SelectWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  SetText(data->TitleTextPro, texts.GetText(title));
  SetText(data->ConentTextPro, loadkey ? texts.GetText(content) : content);
  if (engine::Text* t = data->ConentTextPro.Get()) t->SetAlignment(aligment);
  SetText(data->SureTextPro, texts.GetText(confrimTxt));
  SetText(data->CancelTextPro, texts.GetText(cancelTxt));

  const bool sure = type == SelectType::NEVERCLOSE || type == SelectType::NORMAL || type == SelectType::ONLYCONFRIM;
  const bool cancel = type == SelectType::NORMAL || type == SelectType::ONLYCANCEL;
  // NORMAL shows both buttons, each 380 wide by default. ONLYCONFRIM and NEVERCLOSE show only the
  // sure button, and ONLYCANCEL only the cancel button, at the single width of 460.
  const int32_t width = type == SelectType::NORMAL ? mDoubleButtonWidth : mSingleButtonWidth;
  Place(data->SureButton, sure, width);
  Place(data->CancelButton, cancel, width);
}

// The callback runs from a copy: it may re-open this dialog, which replaces the callbacks.
void SelectWindow::OnSureClick() {
  // An empty callback tests false and is skipped; the dialog hides either way.
  if (Action cb = mConfirmCallback) cb();
  UIManager::Instance().HideWindow(this);
}

void SelectWindow::OnCancelClick() {
  if (Action cb = mCancelCallback) cb();
  UIManager::Instance().HideWindow(this);
}

}  // namespace Trelm::UIFramwork
