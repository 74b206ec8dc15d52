/*
 * Opens the jackpot rules pop-up and fills it from the rule table. ShowRules gets the window from
 * the UI manager and passes the type to ShowRulesOf, which loads the rows, sets the title and
 * hands the first row to ShowRow. The page itself is built and released by mContent, and the
 * window keeps the rows for as long as they are shown.
 */
#include "hall/jackpot/jackpot_rule_window.h"

#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/scroll_rect.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Jackpot {

void JackpotRuleWindowDataComponent::GeneratorListener(JackpotRuleWindow* window) {
  titleTextPro = Bound<Trelm::UGUIPro::TextPro>("titleTextPro");
  CloseButton = Bound<engine::Button>("CloseButton");
  ContentScrollRect = Bound<engine::ScrollRect>("ContentScrollRect");
  ContentTrans = BoundTransform("ContentTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void JackpotRuleWindow::ShowRules(int32_t ruleType) {
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<JackpotRuleWindow>();
  if (!w) {
    Debuger::Error("JackpotRuleWindow could not be opened; rules {0} not shown", ruleType);
    return;
  }
  w->ShowRulesOf(ruleType);
}

void JackpotRuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<JackpotRuleWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void JackpotRuleWindow::ShowRulesOf(int32_t ruleType) {
  mType = ruleType;
  // Released before the lookup, so a type without rows leaves an empty page and not the previous
  // type's rules.
  mContent.Release();
  mRows = ConfigConter::GetRuleDataList(ruleType);
  if (mRows.empty()) {
    Debuger::Warn("JackpotRuleWindow: no rules of type {0}", ruleType);
    if (JackpotRuleWindowDataComponent* d = mData.Get())
      if (auto* title = d->titleTextPro.Get()) title->SetText("");
    return;
  }
  // The list is not empty here, and mRows keeps the row alive while the reference is in use.
  const RuleData& first = *mRows.front();
  // Indonesian has its own title; all other languages get the English one.
  if (JackpotRuleWindowDataComponent* d = mData.Get())
    if (auto* title = d->titleTextPro.Get())
      title->SetText(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia
                         ? first.indonesiaTabName
                         : first.englishTabName);
  ShowRow(first);
}

// The width is set after Show, because the shown object may have changed. It depends on the row
// having Indonesian text, whatever the current language is.
void JackpotRuleWindow::ShowRow(const RuleData& row) {
  JackpotRuleWindowDataComponent* d = mData.Get();
  engine::ScrollRect* scroll = d ? d->ContentScrollRect.Get() : nullptr;
  mContent.Show(scroll, d ? d->ContentTrans.Get() : nullptr, row.englishContent, row.indonesiaContent, row.ruleid,
                row.tabid);
  // A text row is laid out at the rules page's width.
  if (engine::GameObject* shown = mContent.shown(); shown && !row.indonesiaContent.empty())
    if (auto* rt = shown->GetComponent<engine::RectTransform>())
      rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, kTextWidth);
}

// Both registrations belong together: without the binding's reader, OnAwake would find no data
// component and the close button would get no listener.
void RegisterJackpotRuleWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<JackpotRuleWindow>();
  Trelm::UIFramwork::RegisterBindingReader<JackpotRuleWindowDataComponent>("JackpotRuleWindowDataComponent");
}

}  // namespace Game::Jackpot
