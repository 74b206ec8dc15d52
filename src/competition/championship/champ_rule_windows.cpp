/*
 * Fills two pooled-looking pieces of championship UI from their templates: a rules page and a
 * confirm dialog. Both resolve their widgets by name in OnAwake and keep only weak references, so
 * later calls check for null before they touch a widget. The rules page looks up the rows of a
 * rule type, keeps them and hands the first one to the content holder, which is released on hiding
 * and before each new rule. The dialog stores the two actions of its caller in Show and runs the
 * matching one on a click before it asks the UI manager to hide it.
 */
#include "competition/championship/champ_rule_windows.h"

#include "assets/config/config_conter.h"
#include "assets/config/config_data.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::Action;
using Trelm::UIFramwork::SelectType;

namespace {

// A widget the template does not bind, or one already destroyed, is passed over, so callers need
// no check of their own.
void SetText(engine::Text* t, const std::string& value) {
  if (t) t->SetText(value);
}

}  // namespace

// ---- rules ----

void ChampGameRuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampGameRuleWindowDataComponent>() : nullptr) {
    data_ = d;
    d->titleTextPro = d->Bound<engine::Text>("titleTextPro");
    d->CloseButton = d->Bound<engine::Button>("CloseButton");
    d->ContentScrollRect = d->Bound<engine::ScrollRect>("ContentScrollRect");
    d->ContentTrans = d->BoundTransform("ContentTrans");
    AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
  } else {
    Debuger::Error("ChampGameRuleWindow: the template has no ChampGameRuleWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ChampGameRuleWindow::OnHide() {
  WindowBase::OnHide();
  // Hiding gives up the shown rule content; the rows stay in rows_ until another ShowRules
  // replaces them.
  ReleaseContent();
}

void ChampGameRuleWindow::ShowRules(int32_t type) {
  std::vector<std::shared_ptr<RuleData>> rows = ConfigConter::GetRuleDataList(type);
  // Checked before anything is stored, so an unknown type leaves the page, its title and its rows
  // as they were.
  if (rows.empty() || !rows.front()) {
    Debuger::Warn("ChampGameRuleWindow: rule type {0} has no rows", type);
    return;
  }
  // Stored first, because the reference taken next points into the shared row that rows_ keeps
  // alive.
  rows_ = std::move(rows);
  const RuleData& first = *rows_.front();
  if (auto* d = data_.Get()) SetText(d->titleTextPro.Get(), RuleContent::TabTitle(first.englishTabName, first.indonesiaTabName));
  ShowRule(first);
}

void ChampGameRuleWindow::ShowRule(const RuleData& row) {
  // The previous content goes even when the data component is missing, so two rules never stand in
  // the scroll view together.
  ReleaseContent();
  ChampGameRuleWindowDataComponent* d = data_.Get();
  if (!d) return;
  content_.Show(d->ContentScrollRect.Get(), d->ContentTrans.Get(), row.englishContent, row.indonesiaContent, row.ruleid,
                row.tabid);
  Debuger::ColorLog(LogColor::Cyan, "ruleid{0}", row.tabid);
}

void ChampGameRuleWindow::ReleaseContent() { content_.Release(); }

// ---- the championship dialog ----

void SelectChampWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<SelectChampWindowDataComponent>() : nullptr) {
    data_ = d;
    d->TitleTextPro = d->Bound<engine::Text>("TitleTextPro");
    d->CancelButton = d->Bound<engine::Button>("CancelButton");
    d->CancelTextPro = d->Bound<engine::Text>("CancelTextPro");
    d->SureButton = d->Bound<engine::Button>("SureButton");
    d->SureTextPro = d->Bound<engine::Text>("SureTextPro");
    d->ConentTextPro = d->Bound<engine::Text>("ConentTextPro");
    AddButtonClickListener(d->SureButton.Get(), [this] { OnSureClick(); });
    AddButtonClickListener(d->CancelButton.Get(), [this] { OnCancelClick(); });
  } else {
    Debuger::Error("SelectChampWindow: the template has no SelectChampWindowDataComponent");
  }
  WindowBase::OnAwake();
}

// Drops the actions of the previous use, so that a click cannot run a callback of an earlier
// caller. For the same reason Show has to come after the opening: actions set before it would be
// lost here.
void SelectChampWindow::OnShow() {
  WindowBase::OnShow();
  // The Show call that follows the opening sets them.
  confirm = nullptr;
  cancel = nullptr;
}

void SelectChampWindow::Show(SelectType type, const std::string& content, Action confrimCallback, Action cancelCallback,
                             const std::string& confrimTxt, const std::string& cancelTxt, bool loadkey,
                             const std::string& title, engine::TextAnchor aligment) {
  auto& texts = Trelm::UGUIPro::LocalizationManager::Instance();
  // Set before the component check, so the actions are in place even if the template has no data
  // component and no text can be written.
  confirm = std::move(confrimCallback);
  cancel = std::move(cancelCallback);
  SelectChampWindowDataComponent* d = data_.Get();
  if (!d) return;
  SetText(d->TitleTextPro.Get(), texts.GetText(title));
  if (engine::Text* t = d->ConentTextPro.Get()) {
    // Only the content may be literal text; the title and both button captions go through the
    // localization lookup in either case.
    t->SetText(loadkey ? texts.GetText(content) : content);
    t->SetAlignment(aligment);
  }
  SetText(d->SureTextPro.Get(), texts.GetText(confrimTxt));
  SetText(d->CancelTextPro.Get(), texts.GetText(cancelTxt));
  // The type decides which buttons appear and how wide they are. NORMAL shows both at 340 each;
  // ONLYCANCEL shows just the cancel button at 460; NEVERCLOSE and ONLYCONFRIM show just the sure
  // button at 460. A type outside these four shows neither.
  const bool sure = type == SelectType::NEVERCLOSE || type == SelectType::NORMAL || type == SelectType::ONLYCONFRIM;
  const bool cancelShown = type == SelectType::NORMAL || type == SelectType::ONLYCANCEL;
  const float width = static_cast<float>(type == SelectType::NORMAL ? kDoubleWidth : kSingleWidth);
  for (auto [button, shown] : {std::pair{d->SureButton.Get(), sure}, std::pair{d->CancelButton.Get(), cancelShown}}) {
    if (!button) continue;
    button->gameObject()->SetActive(shown);
    if (engine::RectTransform* rt = button->gameObject()->rectTransform())
      rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  }
}

// The action runs from a copy: it may open this dialog again, which replaces the actions.
void SelectChampWindow::OnSureClick() {
  if (Action cb = confirm) cb();
  Trelm::UIFramwork::UIManager::Instance().HideWindow(this);
}

void SelectChampWindow::OnCancelClick() {
  if (Action cb = cancel) cb();
  Trelm::UIFramwork::UIManager::Instance().HideWindow(this);
}

void RegisterChampRuleWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<ChampGameRuleWindow>();
  Trelm::UIFramwork::WindowRegistry::Register<SelectChampWindow>();
  RegisterBindingReader<ChampGameRuleWindowDataComponent>("ChampGameRuleWindowDataComponent");
  RegisterBindingReader<SelectChampWindowDataComponent>("SelectChampWindowDataComponent");
}

}  // namespace Game::Hall
