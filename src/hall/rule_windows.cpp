/*
 * Shows rule pages behind tabs in two windows: one has game tabs with topic tabs below them, the
 * other a single set of tabs for one rule type. A tab's ItemIndex is the position of its row in
 * mRows, or of its topic within the row mMain, so the rows must match the tabs for as long as the
 * tabs exist. Choosing a topic or a single-level tab ends in RuleContent::Show, which swaps the
 * page; hiding a window releases the page.
 */
#include "hall/rule_windows.h"

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/tab_menu.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

namespace {

LanguageType Language() { return LocalizationManager::Instance().CurrentLanguage(); }

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The selected and unselected states have separate labels, so both receive the title.
void SetTabTitle(TabItemBase* tab, const std::string& english, const std::string& indonesian) {
  const std::string& title = RuleContent::TabTitle(english, indonesian);
  SetText(tab->onText.Get(), title);
  SetText(tab->offText.Get(), title);
}

}  // namespace

// ---- RuleContent ----

std::string RuleContent::PagePath(int32_t firstId, int32_t secondId) {
  // Ids 2 and 1 give the page root followed by "2/1_EN" in English and "2/1_IN" in any other
  // language.
  return std::string(kPageRoot) + std::to_string(firstId) + "/" + std::to_string(secondId) +
         (Language() == LanguageType::English ? "_EN" : "_IN");
}

// Returns a reference to one of its arguments, so the strings passed in must outlive the use of
// the result.
const std::string& RuleContent::Text(const std::string& english, const std::string& indonesian) {
  return Language() == LanguageType::English ? english : indonesian;
}

// The fallback differs from that of Text and PagePath: a language that is neither English nor
// Indonesian gets the English title here but the Indonesian content there.
const std::string& RuleContent::TabTitle(const std::string& english, const std::string& indonesian) {
  return Language() == LanguageType::Indonesia ? indonesian : english;
}

// Clearing the handle keeps a second call from giving the same object back twice; with nothing
// shown the call has no effect.
void RuleContent::Release() {
  if (engine::GameObject* o = mShown.Get()) AssetsManager::Instance().ReleaseObj(o);
  mShown = nullptr;
}

void RuleContent::Show(engine::ScrollRect* scroll, engine::Transform* root, const std::string& english,
                       const std::string& indonesian, int32_t firstId, int32_t secondId) {
  // The old page goes first, so if the new one fails to load the area stays empty rather than
  // showing a page that does not belong to the chosen tab.
  Release();
  // An empty Indonesian text marks a picture page, whatever the English text holds.
  const bool text = !indonesian.empty();
  const std::string path = text ? kTextTemplate : PagePath(firstId, secondId);
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(path, root, true, true, false);
  if (!obj) {
    Debuger::Error("rule page {0} could not be loaded; nothing shown", path);
    return;
  }
  if (text)
    if (auto* label = obj->GetComponentInChildren<engine::Text>(true)) label->SetText(Text(english, indonesian));
  mShown = obj;
  // The scroll view has to be pointed at the new page, since its former content was released
  // above.
  if (scroll) scroll->content = obj->GetComponent<engine::RectTransform>();
}

// ---- GameRuleWindow ----

void GameRuleWindowDataComponent::GeneratorListener(GameRuleWindow* window) {
  MainTabMenu = Bound<TabMenu>("MainTabMenu");
  SubTabMenu = Bound<TabMenu>("SubTabMenu");
  ContentScrollRect = Bound<engine::ScrollRect>("ContentScrollRect");
  ContentRootTrans = BoundTransform("ContentRootTrans");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

GameRuleWindow* GameRuleWindow::Open(int32_t gameId, int32_t topicIndex) {
  auto* w = UIManager::Instance().PopUpWindow<GameRuleWindow>();
  if (w) w->OpenForGame(gameId, topicIndex);
  return w;
}

void GameRuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<GameRuleWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  mRows = ConfigConter::GetRuleDataList(static_cast<int32_t>(RuleType::GameRule));
  const std::string sixDevil = LocalizationManager::Instance().GetText("SixDevil");
  for (auto& row : mRows) {
    if (row->tabid != kSixDevilTab) continue;
    // The row is a shared pointer that others may hold too, so the title is changed on a copy and
    // just this window's list points to it. The copy keeps its tabid, which still selects the
    // icons and pages.
    auto copy = std::make_shared<RuleData>(*row);
    copy->englishTabName = copy->indonesiaTabName = sixDevil;
    row = copy;
  }
  GameRuleWindowDataComponent* d = mData.Get();
  if (mRows.empty()) {
    Debuger::Warn("GameRuleWindow: the rule table has no game rules; no tabs");
    return;
  }
  if (TabMenu* menu = d ? d->MainTabMenu.Get() : nullptr)
    menu->InitTabItem(
        static_cast<int32_t>(mRows.size()), [this](TabItemBase* tab) { SetupMainTab(tab); },
        [this](TabItemBase* tab) { OnMainTab(tab); }, true);
}

void GameRuleWindow::SetupMainTab(TabItemBase* tab) {
  const RuleData& row = *mRows[static_cast<size_t>(tab->ItemIndex)];
  SetTabTitle(tab, row.englishTabName, row.indonesiaTabName);
  const std::string id = std::to_string(row.tabid);
  // A tabid of 3 asks the atlas for "3_on" and "3_of".
  SetAtlasSprite(kTabIconAtlas, id + "_on", tab->onTabIconImage.Get(), true);
  SetAtlasSprite(kTabIconAtlas, id + "_of", tab->ofTabIconImage.Get(), true);
}

void GameRuleWindow::OnMainTab(TabItemBase* tab) {
  // The page shown belongs to a topic of the former game tab, so it is released before the topics
  // are replaced.
  mContent.Release();
  // Set before the topic tabs are built, because their callbacks read mMain when they run; with
  // the old value they would index the topics of another game.
  mMain = tab->ItemIndex;
  const RuleData& row = *mRows[static_cast<size_t>(mMain)];
  Debuger::Log("ruleid{0}", row.tabid);
  GameRuleWindowDataComponent* d = mData.Get();
  TabMenu* topics = d ? d->SubTabMenu.Get() : nullptr;
  if (!topics) return;
  topics->Recycle();
  topics->InitTabItem(
      static_cast<int32_t>(row.subRuleDataList.size()),
      [this](TabItemBase* t) {
        const SubRuleData& sub = mRows[static_cast<size_t>(mMain)]->subRuleDataList[static_cast<size_t>(t->ItemIndex)];
        SetTabTitle(t, sub.englishTabName, sub.indonesiaTabName);
      },
      [this](TabItemBase* t) { OnTopicTab(t); }, false);
}

void GameRuleWindow::OnTopicTab(TabItemBase* tab) {
  const RuleData& row = *mRows[static_cast<size_t>(mMain)];
  const SubRuleData& sub = row.subRuleDataList[static_cast<size_t>(tab->ItemIndex)];
  GameRuleWindowDataComponent* d = mData.Get();
  // The page is addressed by the tab ids of the table, not by the tab positions.
  mContent.Show(d ? d->ContentScrollRect.Get() : nullptr, d ? d->ContentRootTrans.Get() : nullptr,
                sub.englishContent, sub.indonesiaContent, row.tabid, sub.tabid);
}

// Selects the game tab and then a topic within it. An index out of range stops the selection at
// that level and leaves what was already switched.
void GameRuleWindow::OpenForGame(int32_t gameId, int32_t topicIndex) {
  GameRuleWindowDataComponent* d = mData.Get();
  TabMenu* main = d ? d->MainTabMenu.Get() : nullptr;
  if (!main || mRows.empty()) return;
  // Missing user data counts as locked.
  const bool unlocked = HallWorld::UserData && HallWorld::UserData->QiuQiuIsUnLock();
  main->SetTabActive(1, unlocked);
  // QiuQiu's tab is selected even while it is locked and its button hidden.
  const int32_t index = gameId == static_cast<int32_t>(GameID::LUDO) ? 2 : gameId == static_cast<int32_t>(GameID::QiuQiu) ? 1 : 0;
  // Ludo maps to 2, QiuQiu to 1 and any other game to 0, so the rule table must list the games in
  // that order. With two rows, Ludo's index 2 stops here and the current tab stays.
  if (static_cast<size_t>(index) >= mRows.size()) {
    Debuger::Warn("GameRuleWindow: no game tab {0}; kept the current tab", index);
    return;
  }
  // The game tab comes before the topic, because OnMainTab rebuilds the topic tabs; a topic chosen
  // earlier would belong to the former game.
  main->SwitchTab(index);
  TabMenu* topics = d->SubTabMenu.Get();
  if (!topics) return;
  // Topics count from 0: with three of them, 0 to 2 are accepted.
  if (topicIndex < 0 || static_cast<size_t>(topicIndex) >= mRows[static_cast<size_t>(index)]->subRuleDataList.size()) {
    Debuger::Warn("GameRuleWindow: no topic tab {0} in game tab {1}", topicIndex, index);
    return;
  }
  topics->SwitchTab(topicIndex);
}

void GameRuleWindow::OnHide() {
  WindowBase::OnHide();
  // The rows and game tabs are kept, since they are built once in OnAwake and serve the next
  // opening.
  mContent.Release();
}

// ---- RuleWindow ----

void RuleWindowDataComponent::GeneratorListener(RuleWindow* window) {
  TabMenu_ = Bound<TabMenu>("TabMenu");
  ContentScrollRect = Bound<engine::ScrollRect>("ContentScrollRect");
  ContentRootTrans = BoundTransform("ContentRootTrans");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void RuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<RuleWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

// Builds rows and tabs afresh for each call, so one window serves all rule types. The rows are
// complete before InitTabItem runs, as its callbacks index mRows.
void RuleWindow::ShowRules(RuleType type, int32_t tabIndex) {
  mRows.clear();
  const auto* hall = World::GetExitsDataCtrl<HallDataMgr>();
  // Hall data or rank data that is not there yet counts as no experience. The order of the tests
  // keeps a null pointer from being followed.
  const bool noExp = !hall || !hall->SegmentRankData || !hall->SegmentRankData->exp;
  for (const auto& row : ConfigConter::GetRuleDataList(static_cast<int32_t>(type))) {
    // The experience rank's rules mean nothing to a player without experience.
    if (type == RuleType::Rank && row->tabid == kExpRankTab && noExp) continue;
    // tabIndex counts the rows kept here, not those of the table: if the second of three rows is
    // left out, index 1 means the third.
    mRows.push_back(row);
  }
  RuleWindowDataComponent* d = mData.Get();
  TabMenu* menu = d ? d->TabMenu_.Get() : nullptr;
  if (mRows.empty() || !menu) {
    Debuger::Warn("RuleWindow: no rules of type {0}; no tabs", static_cast<int32_t>(type));
    return;
  }
  menu->InitTabItem(
      static_cast<int32_t>(mRows.size()),
      [this](TabItemBase* t) {
        const RuleData& row = *mRows[static_cast<size_t>(t->ItemIndex)];
        SetTabTitle(t, row.englishTabName, row.indonesiaTabName);
      },
      [this](TabItemBase* t) { OnTab(t); }, false);
  if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= mRows.size()) {
    Debuger::Warn("RuleWindow: no tab {0} of {1}", tabIndex, mRows.size());
    return;
  }
  menu->SwitchTab(tabIndex);
}

void RuleWindow::OnTab(TabItemBase* tab) {
  const RuleData& row = *mRows[static_cast<size_t>(tab->ItemIndex)];
  RuleWindowDataComponent* d = mData.Get();
  engine::ScrollRect* scroll = d ? d->ContentScrollRect.Get() : nullptr;
  // The path here uses the ruleid as the folder and the tabid as the page, whereas the game window
  // uses the tabid of the game and that of the topic.
  mContent.Show(scroll, d ? d->ContentRootTrans.Get() : nullptr, row.englishContent, row.indonesiaContent, row.ruleid,
                row.tabid);
  // Stops leftover scrolling from the previous page, which would otherwise move the new one.
  if (scroll) scroll->StopMovement();
}

void RuleWindow::OnHide() {
  WindowBase::OnHide();
  // The tabs are given back on hide because ShowRules creates them anew at the next opening,
  // perhaps for another type.
  if (RuleWindowDataComponent* d = mData.Get())
    if (TabMenu* menu = d->TabMenu_.Get()) menu->Recycle();
  mContent.Release();
}

}  // namespace Game::Hall
