/*
 * Builds the friend-room window: a create page with option rows for the chosen game, and a join
 * page with a number pad. CreateRoomBase lays rows out from pooled copies of template elements and
 * passes toggle changes on, while the game's handle decides what they mean and updates selection.
 * CreateRoomWindow picks the handle by game, loads the stored choices, has the rows laid out, and
 * turns the selection into a creation request on click. The page and game last used are kept in
 * FriendRoomHooks, so they outlast the window.
 */
#include "hall/create_room_window.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {

constexpr int32_t kClickReport = 1;

// Gives null when the object, the child or its text is absent, so callers test the one result.
engine::Text* ChildText(engine::GameObject* obj, const char* name) {
  engine::Transform* t = obj ? obj->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// A page or game toggle joins the toggle group its parent carries, so one of them is on.
void JoinParentGroup(engine::Toggle* toggle) {
  if (!toggle) return;
  engine::Transform* parent = toggle->transform()->parent();
  if (auto* g = parent ? parent->gameObject()->GetComponent<engine::ToggleGroup>() : nullptr) toggle->SetGroup(g);
}

}  // namespace

engine::UIEvent<bool>::Handler CreateRoomBase::OwnedHandler(std::function<void(bool)> f) const {
  return engine::UIEvent<bool>::Handler::Owned(this, std::move(f));
}

namespace {

// UI elements are placed by their anchored position; an object without a rect transform falls back
// to its local position.
void Place(engine::GameObject* obj, float x, float y) {
  if (auto* rt = obj->rectTransform())
    rt->SetAnchoredPosition(engine::Vector2(x, y));
  else
    obj->transform()->SetLocalPosition(engine::Vector3(x, y, 0));
}

}  // namespace

// ---- CreateRoomBase ----

bool CreateRoomBase::SetValueLabel(size_t index, const std::string& text) {
  // The index counts the value labels laid out, not the option rows. With shown rows of types 0,
  // 1, 0, 1, the last row's label is index 1. False tells the caller that there is no such label
  // now.
  engine::Text* label = index < valueLabels.size() ? valueLabels[index].Get() : nullptr;
  if (!label) return false;
  if (label->text() != text) label->SetText(text);
  return true;
}

std::string CreateRoomBase::ValueLabel(size_t index) const {
  engine::Text* label = index < valueLabels.size() ? valueLabels[index].Get() : nullptr;
  return label ? label->text() : std::string();
}

// Hands out the next element of a kind. The first mUsed entries of a pool are in use and the rest
// are spare: with 3 in the pool and 2 used, this call returns the third and the next one
// instantiates a fourth. The result is null when the template or the row parent is absent.
engine::GameObject* CreateRoomBase::Take(Element kind, float x, float y) {
  const auto k = static_cast<size_t>(kind);
  auto& pool = mPools[k];
  // Elements destroyed with the scene are dropped from the pool.
  std::erase_if(pool, [](const engine::Weak<engine::GameObject>& w) { return !w.Get(); });
  // Dropping destroyed elements can leave the count beyond the pool's end; without this the next
  // free position would be wrong.
  if (mUsed[k] > pool.size()) mUsed[k] = pool.size();
  engine::GameObject* obj = nullptr;
  if (mUsed[k] < pool.size()) {
    obj = pool[mUsed[k]].Get();
  } else {
    engine::Transform* tpl = TemplateOf(kind);
    engine::Transform* parent = RowParent();
    if (!tpl || !parent) return nullptr;
    obj = engine::Object::Instantiate(tpl->gameObject(), parent);
    if (!obj) return nullptr;
    pool.emplace_back(obj);
  }
  ++mUsed[k];
  obj->SetActive(true);
  Place(obj, x, y);
  return obj;
}

std::vector<engine::GameObject*> CreateRoomBase::Shown(Element kind) const {
  std::vector<engine::GameObject*> out;
  const auto k = static_cast<size_t>(kind);
  for (size_t i = 0; i < mUsed[k] && i < mPools[k].size(); ++i)
    if (engine::GameObject* o = mPools[k][i].Get(); o && o->activeSelf()) out.push_back(o);
  return out;
}

void CreateRoomBase::ResetElements() {
  for (size_t k = 0; k < mPools.size(); ++k) {
    for (auto& w : mPools[k])
      if (engine::GameObject* o = w.Get()) o->SetActive(false);
    mUsed[k] = 0;
  }
  // The order matters: a toggle leaves its group and loses its listeners before it is switched
  // off. Otherwise the reset would reach the handle as a player's choice and overwrite selection.
  for (auto& w : mToggles)
    if (engine::Toggle* t = w.Get()) {
      t->SetGroup(nullptr);
      t->onValueChanged.RemoveAllListeners();
      t->SetIsOn(false);
    }
  for (auto& w : valueLabels)
    if (engine::Text* t = w.Get()) t->SetText("");
  mToggles.clear();
  valueLabels.clear();
  mRowToggles.clear();
}

float CreateRoomBase::TitleTextWidth(engine::Text* label, const std::string&) const {
  return label ? label->preferredWidth() : 0;
}

// The templates are only sources for copies. Take activates each copy itself, so hiding them does
// not hide the rows.
void CreateRoomBase::HideTemplates() {
  for (size_t k = 0; k < static_cast<size_t>(Element::Count); ++k)
    if (engine::Transform* t = TemplateOf(static_cast<Element>(k))) t->gameObject()->SetActive(false);
}

// Works in passes: find the hidden rows, count the height, place the elements from top to bottom,
// then replay the saved choices. mBuilt stays false until the end, which lets a toggle handler
// tell this replay from a player's tap.
void CreateRoomBase::LayoutRows(BaseHandle* handle, const std::vector<Row>& rows, float titleX, const char* owner) {
  mBuilt = false;
  if (!handle) return;
  // One selection per row before anything reads it; a longer selection keeps its extra entries.
  if (selection.size() < rows.size()) selection.resize(rows.size(), 0);
  // The handle decides from the current selections which rows to leave out, so the selection must
  // already have an entry for each row.
  const std::vector<int32_t> hidden = handle->GetDefaultChoices(selection);
  ResetElements();
  mRowToggles.assign(rows.size(), {});

  auto shown = [&](size_t i) {
    const int32_t type = rows[i].showType;
    if (type < 0 || type > 2) return false;
    return std::find(hidden.begin(), hidden.end(), static_cast<int32_t>(i)) == hidden.end();
  };
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].showType < 0 || rows[i].showType > 2)
      Debuger::Error("{0}: option row {1} of {2} has the unknown show type {3}; left out", owner,
                     static_cast<int32_t>(i), handle->gameName, rows[i].showType);

  // Vertical units: a value or cost row counts one; a toggle row one for its title and one
  // for each further line of four, an untitled row continuing the previous row's last line.
  int32_t units = 0;
  int32_t carry = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!shown(i)) continue;
    const Row& row = rows[i];
    if (row.showType != 0) {
      units += 1;
      carry = 0;
      continue;
    }
    const bool titled = !row.name.empty();
    // With four columns, a titled row of 6 choices counts 1 + 5 / 4 = 2 units and leaves carry 2,
    // the toggles on its last line. An untitled row of 3 after it has n = 5, adds 4 / 4 = 1 unit
    // and leaves carry 1.
    const auto n = static_cast<int32_t>(row.Choice.size()) + (titled ? 0 : carry);
    units += (titled ? 1 : 0) + (n - 1) / kColumns;
    carry = (n - 1) % kColumns + 1;
  }

  const float rowHeight = handle->ruleRowHeight;
  const float lineHeight = handle->toggleLineHeight;
  const float columnWidth = handle->toggleColumnStep;
  engine::Transform* center = RowParent();
  if (center) {
    // The container stays inactive while its rows are placed and their choices replayed, and is
    // switched on again at the end.
    center->gameObject()->SetActive(false);
    if (auto* rt = center->gameObject()->rectTransform()) {
      engine::Vector2 size = rt->sizeDelta;
      size.y = rowHeight * static_cast<float>(units);
      rt->SetSizeDelta(size);
    }
  }
  // Centres the block on the container's middle. With a row height of 60 and 5 units, the first
  // row sits at (300 - 60) / 2 = 120 and the fifth at -120.
  float cursor = (rowHeight * static_cast<float>(units) - rowHeight) / 2;

  carry = 0;
  bool first = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!shown(i)) continue;
    const Row& row = rows[i];
    const bool titled = !row.name.empty();
    // An untitled row does not step down, because it continues on the line where the previous row
    // ended.
    if (!first && titled) cursor -= rowHeight;
    first = false;
    float startX = 40;
    if (titled) {
      if (engine::GameObject* title = Take(Element::Title, titleX, cursor)) {
        engine::Text* label = ChildText(title, "title");
        if (!label) label = title->GetComponent<engine::Text>();
        if (!label) label = title->GetComponentInChildren<engine::Text>(true);
        if (label) {
          label->SetText(row.name);
          // The options start 40 right of the title's right edge.
          const float textWidth = TitleTextWidth(label, row.name);
          const float minWidth = engine::LayoutUtility::GetMinWidth(label->rectTransform());
          // titleX is added because the title itself was placed there. With titleX -500 and a text
          // 120 wide the options would start at -340, which the limit below raises to -300.
          startX = 40 + std::max(textWidth, minWidth) + titleX;
        }
      }
    }
    startX = std::max(startX, -300.0f);

    if (row.showType == 0) {
      const auto count = static_cast<int32_t>(row.Choice.size());
      // Must follow the same carry rule as the counting pass above, or the rows would no longer
      // fit the height set for the container.
      const int32_t rowCarry = titled ? 0 : carry;
      engine::ToggleGroup* group = nullptr;
      // A lone toggle gets no group, since it has to be able to go off by itself.
      if (count > 1)
        if (engine::GameObject* g = Take(Element::ToggleGroup, 0, 0)) group = g->GetComponent<engine::ToggleGroup>();
      for (int32_t j = 0; j < count; ++j) {
        // An empty choice gets no toggle but keeps its place: the column comes from j, so the
        // choices after it do not move up.
        if (row.Choice[static_cast<size_t>(j)].empty()) continue;
        const bool single = count == 1;
        // After a carry of 2, three more choices fall on columns 2, 3 and 0, the last of them one
        // line lower.
        const int32_t column = (rowCarry + j) % kColumns;
        const int32_t line = (rowCarry + j) / kColumns;
        engine::GameObject* obj = Take(single ? Element::SingleToggle : Element::MultiToggle,
                                       startX + columnWidth * static_cast<float>(column),
                                       cursor - lineHeight * static_cast<float>(line));
        auto* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) continue;
        if (engine::Text* label = ChildText(obj, "Label")) label->SetText(row.Choice[static_cast<size_t>(j)]);
        const auto rowIndex = static_cast<int32_t>(i);
        toggle->onValueChanged.AddListener(
            OwnedHandler([this, rowIndex, j, count, single](bool on) { OnOptionToggle(on, rowIndex, j, count, single); }));
        if (group) toggle->SetGroup(group);
        mToggles.emplace_back(toggle);
        mRowToggles[i].emplace_back(toggle);
      }
      const int32_t n = count + rowCarry;
      // Moves the cursor to the row's last line, where an untitled row goes on and below which the
      // separator is drawn. Five toggles in four columns move it down one line.
      cursor -= lineHeight * static_cast<float>((n - 1) / kColumns);
      carry = (n - 1) % kColumns + 1;
    } else if (row.showType == 1) {
      carry = 0;
      if (engine::GameObject* obj = Take(Element::ValueLabel, startX, cursor)) {
        engine::Text* label = obj->GetComponent<engine::Text>();
        if (!label) label = obj->GetComponentInChildren<engine::Text>(true);
        if (label) {
          // A placeholder until the handle writes the real value through SetValueLabel, which the
          // replay of the choices below can trigger.
          label->SetText("default");
          valueLabels.emplace_back(label);
        }
      }
    } else {
      carry = 0;
      if (engine::GameObject* obj = Take(Element::CostTag, startX, cursor))
        if (engine::Text* value = ChildText(obj, "value")) value->SetText(row.Choice.empty() ? std::string() : row.Choice[0]);
    }
    if (titled) Take(Element::Line, 0, cursor - rowHeight / 2);
  }

  // The saved choices come back through the handlers, so the handle sees each of them.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!shown(i) || rows[i].showType != 0) continue;
    auto& toggles = mRowToggles[i];
    if (toggles.empty()) continue;
    // Copied before the toggles are touched, because the handlers they call may write to
    // selection.
    const int32_t saved = i < selection.size() ? selection[i] : 0;
    if (toggles.size() == 1 && rows[i].Choice.size() == 1) {
      engine::Toggle* t = toggles[0].Get();
      if (!t) continue;
      const bool on = saved == 1;
      // Set quietly, then flipped and set back, so the value truly changes whatever the toggle
      // showed before. For a saved 1 the handle hears off and then on, and ends with the saved
      // state.
      t->SetIsOnWithoutNotify(on);
      t->SetIsOn(!on);
      t->SetIsOn(on);
      continue;
    }
    // A stored index that no longer fits falls back to the first toggle: a saved 3 with two
    // toggles selects 0.
    const size_t index = saved >= 0 && static_cast<size_t>(saved) < toggles.size() ? static_cast<size_t>(saved) : 0;
    if (engine::Toggle* t = toggles[index].Get()) {
      // Switching off first makes the switch on a real change, so the handler runs even if the
      // toggle was on already.
      t->SetIsOn(false);
      t->SetIsOn(true);
    }
  }

  if (center) center->gameObject()->SetActive(true);
  mBuilt = true;
}


// ---- data component ----

void CreateRoomWindowDataComponent::GeneratorListener(CreateRoomWindow* window) {
  // The parts are bound before the listeners are added, because the listeners below take their
  // buttons from these fields.
  CloseButton = Bound<engine::Button>("CloseButton");
  GoldText = Bound<engine::Text>("GoldText");
  GoldAddButton = Bound<engine::Button>("GoldAddButton");
  DiamondText = Bound<engine::Text>("DiamondText");
  DiamondAddButton = Bound<engine::Button>("DiamondAddButton");
  RuleButtonPro = Bound<engine::Button>("RuleButtonPro");
  JoinToggle = Bound<engine::Toggle>("JoinToggle");
  CreateToggle = Bound<engine::Toggle>("CreateToggle");
  CreatePageObj = BoundObject("CreatePageObj");
  GameListTrans = BoundTransform("GameListTrans");
  DominoToggle = Bound<engine::Toggle>("DominoToggle");
  LudoToggle = Bound<engine::Toggle>("LudoToggle");
  ToggleTagTrans = BoundTransform("ToggleTagTrans");
  ToggleTagTwoTrans = BoundTransform("ToggleTagTwoTrans");
  ToggleGroupTrans = BoundTransform("ToggleGroupTrans");
  TitleTagTrans = BoundTransform("TitleTagTrans");
  CntTagTrans = BoundTransform("CntTagTrans");
  LineTagTrans = BoundTransform("LineTagTrans");
  DiaTagTrans = BoundTransform("DiaTagTrans");
  ScrollViewScrollRect = Bound<engine::ScrollRect>("ScrollViewScrollRect");
  CenterTrans = BoundTransform("CenterTrans");
  CreateRoomButton = Bound<engine::Button>("CreateRoomButton");
  JoinPageObj = BoundObject("JoinPageObj");
  InputParTrans = BoundTransform("InputParTrans");
  NumberParTrans = BoundTransform("NumberParTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(GoldAddButton.Get(), [] { HallHooks::openShopCoins(CreateRoomWindow::kShopCoinEntry); });
  window->AddButtonClickListener(DiamondAddButton.Get(),
                                 [] { FriendRoomHooks::openShopDiamonds(CreateRoomWindow::kShopDiamondEntry); });
  window->AddButtonClickListener(RuleButtonPro.Get(),
                                 [] { FriendRoomHooks::showRules(CreateRoomWindow::kFriendRoomRuleType); });
  window->AddButtonClickListener(CreateRoomButton.Get(), [window] { window->OnCreateClick(); });
}

// ---- CreateRoomWindow ----

void CreateRoomWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<CreateRoomWindowDataComponent>() : nullptr) {
    // Has to be set before HideTemplates runs, which finds the templates through mData.
    mData = data;
    data->GeneratorListener(this);
    // The groups are joined before the page handlers are added, so a toggle that changes on
    // joining its group does not switch pages.
    for (engine::Toggle* t : {data->JoinToggle.Get(), data->CreateToggle.Get(), data->DominoToggle.Get(),
                              data->LudoToggle.Get()})
      JoinParentGroup(t);
    // The page and game toggles act only when they turn on; their handlers end with the window.
    auto listen = [this](engine::Toggle* t, void (CreateRoomWindow::*handler)(bool)) {
      if (t) t->onValueChanged.AddListener(OwnedHandler([this, handler](bool on) { (this->*handler)(on); }));
    };
    listen(data->JoinToggle.Get(), &CreateRoomWindow::OnJoinToggle);
    listen(data->CreateToggle.Get(), &CreateRoomWindow::OnCreateToggle);
    listen(data->DominoToggle.Get(), &CreateRoomWindow::OnDominoToggle);
    listen(data->LudoToggle.Get(), &CreateRoomWindow::OnLudoToggle);
    // A key's position among the children is its key code: 0 to 9 are digits and get their label
    // here, and OnNumberKey reads 10 as clear and higher ones as delete.
    if (engine::Transform* keys = data->NumberParTrans.Get())
      for (int32_t i = 0; i < keys->childCount(); ++i) {
        engine::GameObject* key = keys->GetChild(i)->gameObject();
        if (i < 10)
          if (engine::Text* name = ChildText(key, "name")) name->SetText(std::to_string(i));
        if (auto* button = key->GetComponent<engine::Button>()) AddButtonClickListener(button, [this, i] { OnNumberKey(i); });
      }
    HideTemplates();
  }
  WindowBase::OnAwake();
}

void CreateRoomWindow::OnShow() {
  WindowBase::OnShow();
  // The flag keeps a second show without a hide between them from registering the listener twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::ReFreshFriendRoomConfig, this, &CreateRoomWindow::OnConfigChanged);
    mListening = true;
  }
  mDigitSlots.clear();
  CreateRoomWindowDataComponent* d = mData.Get();
  if (!d) return;
  if (engine::Transform* slots = d->InputParTrans.Get())
    for (int32_t i = 0; i < slots->childCount(); ++i) {
      engine::GameObject* slot = slots->GetChild(i)->gameObject();
      engine::Text* text = slot->GetComponent<engine::Text>();
      // A slot without a text is still added, so that position i in the list stays the i-th digit.
      mDigitSlots.emplace_back(text ? text : slot->GetComponentInChildren<engine::Text>(true));
    }
  if (const UserDataMgr* user = HallWorld::UserData) {
    if (engine::Text* t = d->GoldText.Get()) t->SetText(VantHelper::OptimizeMoney(user->gold()));
    if (engine::Text* t = d->DiamondText.Get()) t->SetText(VantHelper::OptimizeMoney(user->diamond()));
  }
}

void CreateRoomWindow::OnHide() {
  WindowBase::OnHide();
  StopListening();
  mDigitSlots.clear();
}

void CreateRoomWindow::OnDestroy() {
  StopListening();
  WindowBase::OnDestroy();
}

void CreateRoomWindow::StopListening() {
  // Both OnHide and OnDestroy come here, and the flag makes the second call do nothing. The event
  // holds this window's pointer, so the listener must be removed before the window goes.
  if (!mListening) return;
  UIEventControl::RemoveListener(UIEventEnum::ReFreshFriendRoomConfig, this, &CreateRoomWindow::OnConfigChanged);
  mListening = false;
}

void CreateRoomWindow::OnConfigChanged(const std::any&) {
  CreateRoomWindowDataComponent* d = mData.Get();
  if (!d) return;
  // The option rows are not on screen while the join page is open. Otherwise the current game is
  // selected again, which reads its rows afresh from the handle and its choices from the stored
  // ones.
  if (engine::GameObject* join = d->JoinPageObj.Get(); join && join->activeSelf()) return;
  engine::Toggle* ludo = d->LudoToggle.Get();
  SelectGame(ludo && ludo->isOn() ? GameID::LUDO : GameID::DOMINO);
}

// A toggle that is already on is switched off first, so its handlers run and the page or game is
// set up again.
void CreateRoomWindow::SwitchOn(engine::Toggle* toggle) {
  if (!toggle) return;
  if (toggle->isOn()) toggle->SetIsOn(false);
  toggle->SetIsOn(true);
}

// Opens the window on a page and a game. With remembered set and game -1 it returns to the page
// last used, while a named game resets recordLeft and leads to the join page. Without remembered
// it opens the create page on the given game, or for -1 on the last one: recordGameID 1 means
// Ludo, another value Domino.
void CreateRoomWindow::SelectInitialToggles(bool remembered, int32_t game) {
  mBuilt = false;
  ClearInput();
  CreateRoomWindowDataComponent* d = mData.Get();
  if (!d) return;
  auto gameToggle = [d](bool ludo) { return ludo ? d->LudoToggle.Get() : d->DominoToggle.Get(); };
  if (remembered) {
    if (game != -1) FriendRoomHooks::recordLeft = 0;
    if (FriendRoomHooks::recordLeft == 1) {
      SwitchOn(d->CreateToggle.Get());
      SwitchOn(gameToggle(FriendRoomHooks::recordGameID == 1));
    } else {
      SwitchOn(d->JoinToggle.Get());
    }
    return;
  }
  // The create toggle comes first: its handler turns on the toggle of the recorded game, and the
  // line below then puts the wanted game in its place.
  SwitchOn(d->CreateToggle.Get());
  SwitchOn(gameToggle(game == -1 ? FriendRoomHooks::recordGameID == 1 : game == 1));
}

void CreateRoomWindow::OnJoinToggle(bool isOn) {
  if (!isOn) return;
  FriendRoomHooks::recordLeft = 0;
  if (CreateRoomWindowDataComponent* d = mData.Get()) {
    if (engine::GameObject* page = d->CreatePageObj.Get()) page->SetActive(false);
    if (engine::GameObject* page = d->JoinPageObj.Get()) page->SetActive(true);
  }
  ClearInput();
}

void CreateRoomWindow::OnCreateToggle(bool isOn) {
  if (!isOn) return;
  FriendRoomHooks::recordLeft = 1;
  CreateRoomWindowDataComponent* d = mData.Get();
  if (!d) return;
  if (engine::GameObject* page = d->CreatePageObj.Get()) page->SetActive(true);
  if (engine::GameObject* page = d->JoinPageObj.Get()) page->SetActive(false);
  // Makes sure one game is selected when the page opens; its toggle handler then fills the rows.
  if (engine::Toggle* t = FriendRoomHooks::recordGameID == 1 ? d->LudoToggle.Get() : d->DominoToggle.Get()) t->SetIsOn(true);
}

void CreateRoomWindow::OnDominoToggle(bool isOn) {
  if (!isOn) return;
  FriendRoomHooks::recordGameID = 0;
  SelectGame(GameID::DOMINO);
  ScrollToTop();
}

void CreateRoomWindow::OnLudoToggle(bool isOn) {
  if (!isOn) return;
  FriendRoomHooks::recordGameID = 1;
  SelectGame(GameID::LUDO);
  ScrollToTop();
}

void CreateRoomWindow::ScrollToTop() {
  if (CreateRoomWindowDataComponent* d = mData.Get())
    if (engine::ScrollRect* scroll = d->ScrollViewScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Choices are stored by row position, for example the game's name followed by _2 for the third
// row. Changing the order of a handle's rule rows would therefore give stored choices to other
// rows.
std::string CreateRoomWindow::ChoiceKey(GameID gameId, size_t row) {
  return core::Format("{0}_{1}", GameIDName(gameId), static_cast<int32_t>(row));
}

void CreateRoomWindow::SelectGame(GameID gameId) {
  mGameId = gameId;
  mHandle = HandleManager::GetHandle(gameId);
  if (!mHandle) return;
  mRows = mHandle->GetRuleRows();
  selection.assign(mRows.size(), 0);
  // A row with no stored choice starts at 0, its first option, or off for a lone toggle.
  for (size_t i = 0; i < mRows.size(); ++i) selection[i] = engine::PlayerPrefs::GetInt(ChoiceKey(gameId, i), 0);
  RebuildRows();
}

engine::Transform* CreateRoomWindow::TemplateOf(Element kind) const { return RowTemplateOf(mData.Get(), kind); }

engine::Transform* CreateRoomWindow::RowParent() const {
  CreateRoomWindowDataComponent* d = mData.Get();
  return d ? d->CenterTrans.Get() : nullptr;
}

void CreateRoomWindow::RebuildRows() {
  mBuilt = false;
  if (!mHandle || !mData.Get()) return;
  LayoutRows(mHandle, mRows, kTitleX, "CreateRoomWindow");
}

void CreateRoomWindow::OnOptionToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, bool single) {
  if (mHandle) mHandle->OnRuleChoiceChanged(isOn, row, choice, choiceCount, this);
  // Replayed choices make no sound, as mBuilt is still false then. In a row of several, one tap
  // turns the old toggle off and the new one on, and only the latter clicks.
  if (mBuilt && (isOn || single)) PlayClickSound(true);
}

void CreateRoomWindow::OnCreateClick() {
  // The button is locked before the request goes out, so a quick second tap does not ask for
  // another room.
  if (CreateRoomWindowDataComponent* d = mData.Get()) BaseT::DisableButtonComponentFor(d->CreateRoomButton.Get(), kCreateLock);
  if (mHandle && (mGameId == GameID::DOMINO || mGameId == GameID::LUDO)) {
    const CreateParams p = mHandle->GetCreateParams(selection);
    FriendRoomHooks::createFriendRoom(p.gameId, p.configId, p.rounds, static_cast<int32_t>(p.group));
  }
  // The choices are written here and not at each toggle, under the keys SelectGame reads when the
  // game is next chosen.
  for (size_t i = 0; i < selection.size(); ++i) engine::PlayerPrefs::SetInt(ChoiceKey(mGameId, i), selection[i]);
}

void CreateRoomWindow::OnCloseClick() {
  HallHooks::setChatFriendMode(false);
  Hide();
}

// The slots' texts are the only place the typed number is kept; it is read back from them at each
// key.
std::string CreateRoomWindow::Input() const {
  std::string out;
  for (const auto& w : mDigitSlots)
    if (engine::Text* t = w.Get()) out += t->text();
  return out;
}

void CreateRoomWindow::SetInput(const std::string& number) {
  // Sets all slots, not just the new digit: "482" fills the first three and empties the rest, and
  // an empty string clears them all.
  for (size_t i = 0; i < mDigitSlots.size(); ++i)
    if (engine::Text* t = mDigitSlots[i].Get()) t->SetText(i < number.size() ? std::string(1, number[i]) : std::string());
}

void CreateRoomWindow::ClearInput() { SetInput(""); }

void CreateRoomWindow::OnNumberKey(int32_t key) {
  std::string input = Input();
  if (key == 10) {
    input.clear();
  } else if (key > 10) {
    if (!input.empty()) input.pop_back();
  } else if (input.size() <= static_cast<size_t>(kDigits - 1)) {
    input += static_cast<char>('0' + key);
  } else {
    // With the number complete, a further digit changes nothing and does not send the join again.
    return;
  }
  SetInput(input);
  // Only the digit that completes the number goes on to join; clearing and deleting stop here.
  if (key >= 10 || input.size() != static_cast<size_t>(kDigits)) return;
  // During the cooldown the number stays in the slots but no join is sent. Deleting the last digit
  // and typing it again later tries once more.
  if (TimeHelper::IsInCooldown(kJoinCooldownKey, kJoinCooldown)) return;
  HallHooks::joinFriendRoom(input, 0);
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>()) {
    const HallMsgMgr::ExtraPairs extra{{"enterType", "1"}};
    msg->ReportEvent(kJoinReportId, kClickReport, &extra);
  }
}

}  // namespace Game::Hall
