/*
 * Runs a strip of tabs cloned from one template object. TabMenu takes objects from its pool or
 * instantiates the prefab, gives each tab an index and a shared click relay, and holds the live
 * and the parked ones in two weak lists. A click runs OnTabClick, which unselects the tab in the
 * menu's lastSelectTab, selects the clicked one and then invokes the relay, which stores the index
 * before the caller's callback runs. Child paths become references in Awake, so InitTabItem needs
 * a woken menu, or a parent and prefab set directly.
 */
#include "ui/widgets/tab_menu.h"

#include "core/log/debuger.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/reddot/red_dot_item.h"

// ---- tab ----

TabItemBase::TabItemBase(const TabItemBase& o)
    : engine::MonoBehaviour(o),
      ItemIndex(o.ItemIndex),
      onObj(o.onObj),
      offObj(o.offObj),
      onText(o.onText),
      offText(o.offText),
      onTabIconImage(o.onTabIconImage),
      ofTabIconImage(o.ofTabIconImage),
      redDotItem(o.redDotItem),
      clickButton(o.clickButton),
      fieldPaths(o.fieldPaths) {}

void TabItemBase::DeclareReferences(engine::References& refs) {
  engine::MonoBehaviour::DeclareReferences(refs);
  refs(onObj, offObj, onText, offText, onTabIconImage, ofTabIconImage, redDotItem, clickButton);
}

void TabItemBase::Awake() {
  for (const auto& [field, path] : fieldPaths) {
    // An empty path means the tab's own object, so a clickButton path of "" picks the Button on
    // the tab itself.
    engine::Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
      Debuger::Warn("TabItemBase {0}: no child {1} for {2}", gameObject()->name(), path, field);
      // The field keeps its earlier value; the methods below test each reference before use, so a
      // tab may lack a label or a look.
      continue;
    }
    engine::GameObject* go = t->gameObject();
    if (field == "onObj") onObj = go;
    else if (field == "offObj") offObj = go;
    else if (field == "onText") onText = go->GetComponent<engine::Text>();
    else if (field == "offText") offText = go->GetComponent<engine::Text>();
    else if (field == "onTabIconImage") onTabIconImage = go->GetComponent<engine::Image>();
    else if (field == "ofTabIconImage") ofTabIconImage = go->GetComponent<engine::Image>();
    else if (field == "redDotItem") redDotItem = go->GetComponent<RedDotItem>();
    else if (field == "clickButton") clickButton = go->GetComponent<engine::Button>();
  }
  // A copy made after this point carries no paths, so its own Awake looks nothing up and just adds
  // its click listener.
  fieldPaths.clear();
  // The template's wiring of its button to OnTabClick.
  if (engine::Button* b = clickButton.Get())
    b->onClick.AddListener(engine::UIEvent<>::Handler(this, &TabItemBase::OnTabClick));
}

void TabItemBase::OnDestroy() { clickAction.RemoveAllListeners(); }

void TabItemBase::SetItemData(int32_t index, TabMenu* owner, ClickAction::Handler click) {
  tabMenu = owner;
  ItemIndex = index;
  // A tab taken back from the pool must not run the actions of the call that made it.
  clickAction.RemoveAllListeners();
  clickAction.AddListener(std::move(click));
  if (engine::Text* t = onText.Get()) t->SetText("");
  if (engine::Text* t = offText.Get()) t->SetText("");
  // A reused tab may have been parked while selected.
  UnSelect();
}

void TabItemBase::Select() {
  if (engine::GameObject* go = onObj.Get()) go->SetActive(true);
  if (engine::GameObject* go = offObj.Get()) go->SetActive(false);
}

void TabItemBase::UnSelect() {
  if (engine::GameObject* go = onObj.Get()) go->SetActive(false);
  if (engine::GameObject* go = offObj.Get()) go->SetActive(true);
}

// The order matters when the selected tab is clicked again: it is first unselected as the previous
// tab, then selected. The other way round it would end up unselected.
void TabItemBase::OnTabClick() {
  TabMenu* menu = tabMenu.Get();
  if (menu) {
    if (TabItemBase* last = menu->lastSelectTab.Get()) last->UnSelect();
  }
  Select();
  // Set before the relay runs, so a click callback already finds this tab in lastSelectTab.
  if (menu) menu->lastSelectTab = this;
  if (clickAction.GetListenerCount() > 0) clickAction.Invoke(this);
}

// ---- menu ----

TabMenu::TabMenu(const TabMenu& o)
    : engine::MonoBehaviour(o),
      tabItemParent(o.tabItemParent),
      tabItemPrefab(o.tabItemPrefab),
      tabItemParentPath(o.tabItemParentPath),
      tabItemPrefabPath(o.tabItemPrefabPath),
      hasParentPath(o.hasParentPath),
      hasPrefabPath(o.hasPrefabPath) {}

void TabMenu::DeclareReferences(engine::References& refs) {
  engine::MonoBehaviour::DeclareReferences(refs);
  refs(tabItemParent, tabItemPrefab);
}

void TabMenu::Awake() {
  auto find = [this](const std::string& path) { return path.empty() ? transform() : transform()->Find(path); };
  // A reference that is already set wins over the path. The flag tells a given empty path, meaning
  // the menu's own transform, from no path at all.
  if (!tabItemParent && hasParentPath) tabItemParent = find(tabItemParentPath);
  if (!tabItemPrefab && hasPrefabPath)
    if (engine::Transform* t = find(tabItemPrefabPath)) tabItemPrefab = t->gameObject();
}

void TabMenu::OnDestroy() {
  for (auto& w : tabItems)
    if (TabItemBase* tab = w.Get()) engine::Object::Destroy(tab->gameObject());
  for (auto& w : tabItemPool)
    if (engine::GameObject* go = w.Get()) engine::Object::Destroy(go);
  tabItems.clear();
  tabItemPool.clear();
}

// Takes the oldest parked object first and drops entries whose object is gone. The result may
// still be inactive, so the caller has to activate it; null means there is no prefab or no parent.
engine::GameObject* TabMenu::Spawn() {
  while (!tabItemPool.empty()) {
    engine::GameObject* go = tabItemPool.front().Get();
    tabItemPool.erase(tabItemPool.begin());
    if (!go) continue;
    Debuger::ColorLog(LogColor::Cyan, "Spawn Pool {0}", go->name());
    return go;
  }
  engine::GameObject* prefab = tabItemPrefab.Get();
  engine::Transform* parent = tabItemParent.Get();
  if (!prefab || !parent) return nullptr;
  return engine::Object::Instantiate(prefab, parent);
}

// Adds to the live tabs. Calls with counts 3 and 2 leave five entries with ItemIndex 0, 1, 2, 0,
// 1, so SwitchTab(3) clicks the first tab of the second call and TabIndex becomes 0. Recycle first
// to start a new strip.
void TabMenu::InitTabItem(int32_t count, TabAction setup, TabAction click, bool selectFirst) {
  if (!tabItemPrefab) {
    Debuger::Error("tabItemPrefab is null, InitTabItem fialed!");
    return;
  }
  if (!tabItemParent) {
    Debuger::Error("tabItemParent is null, InitTabItem fialed!");
    return;
  }
  auto relay = TabItemBase::ClickAction::Handler::Owned(this, [this, click = std::move(click)](TabItemBase* tab) {
    tabIndex_ = tab->ItemIndex;
    if (click) click(tab);
  });
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* go = Spawn();
    if (!go) return;
    go->SetActive(true);
    engine::Transform* t = go->transform();
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    // A reused object still has its old place among its siblings; moving each one last gives index
    // order.
    t->SetAsLastSibling();
    TabItemBase* tab = go->GetComponent<TabItemBase>();
    if (!tab) {
      Debuger::Error("tab template {0} carries no TabItemBase", go->name());
      // The object is not in tabItems yet, so OnDestroy would not reach it. Tabs made earlier in
      // this call stay.
      engine::Object::Destroy(go);
      return;
    }
    tab->SetItemData(i, this, relay);
    // Runs after SetItemData, which would otherwise empty the labels that setup fills in.
    if (setup) setup(tab);
    tabItems.emplace_back(tab);
    // The click callback runs inside this loop, before the tabs after the first exist.
    if (i == 0 && selectFirst) tab->OnTabClick();
  }
  Debuger::Log("tabItem Init Finish!");
}

// Tabs are parked in strip order, and Spawn takes from the front, so they come back in the same
// order.
void TabMenu::Recycle() {
  for (auto& w : tabItems) {
    TabItemBase* tab = w.Get();
    if (!tab) continue;
    tabItemPool.emplace_back(tab->gameObject());
    tab->gameObject()->SetActive(false);
  }
  tabItems.clear();
}

// The index is a position in tabItems, not ItemIndex. Out of range or a destroyed tab gives null,
// which SwitchTab and SetTabActive ignore.
TabItemBase* TabMenu::At(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= tabItems.size()) return nullptr;
  return tabItems[static_cast<size_t>(index)].Get();
}

void TabMenu::SwitchTab(int32_t index) {
  if (TabItemBase* tab = At(index)) tab->OnTabClick();
}

void TabMenu::SetTabActive(int32_t index, bool active) {
  if (TabItemBase* tab = At(index)) tab->gameObject()->SetActive(active);
}

// Destroyed tabs are left out, so positions here can differ from those SwitchTab takes.
std::vector<TabItemBase*> TabMenu::ItemList() const {
  std::vector<TabItemBase*> out;
  for (const auto& w : tabItems)
    if (TabItemBase* tab = w.Get()) out.push_back(tab);
  return out;
}
