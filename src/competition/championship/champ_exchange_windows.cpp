/*
 * Opens three windows in turn around championship prizes: the goods and record tabs, a single
 * prize, and the winner's form. Each window's OnAwake finds the data component on its template,
 * has it bind the named controls and attach their handlers, and then runs the base class's awake.
 * A clicked goods cell pops up the prize window and hands it the shared goods pointer, and that
 * window's send button pops up the form. The tabs take their row counts from the championship data
 * manager when the exchange window wakes. References to controls are weak, so code that uses one
 * tests it first.
 */
#include "competition/championship/champ_exchange_windows.h"

#include "competition/championship/champ_readers.h"
#include "competition/championship/championship_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

// The test reads the object's own flag, not its visibility in the hierarchy, so a child of a
// hidden parent still gets the state it will have when the parent shows. Null is skipped, which
// lets callers pass an unbound reference straight in.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Rich text is turned off before the string goes in, so that angle brackets in a title or a typed
// name show as characters and are not read as tags. A missing label is skipped.
void SetText(const engine::Weak<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) {
    text->SetSupportRichText(false);
    text->SetText(s);
  }
}

engine::Text* TextAt(engine::Transform* t, const char* path) { return TransformAgent::FindComponent<engine::Text>(t, path); }

}  // namespace

// ---- goods grid ----

void ChampGoodsComp::GoodsCell::Init() {
  engine::Transform* t = transform();
  title = TextAt(t, "title");
  img = TransformAgent::FindComponent<engine::Image>(t, "Img");
  cnt = TextAt(t, "Cnt");
  btn = TransformAgent::FindComponent<engine::Button>(t, "Btn");
  // The mask is a bare object and not a component, so it is found through its transform; without
  // that child the field stays empty and SetData skips it.
  if (engine::Transform* m = t->Find("mask")) mask = m->gameObject();
  if (engine::Button* b = btn.Get()) {
    // The listener holds the cell weakly: a click that comes after the cell is destroyed finds
    // null and does nothing.
    engine::Weak<GoodsCell> self(this);
    b->onClick.AddListener([self] {
      if (GoodsCell* c = self.Get()) c->OnClick();
    });
  }
}

void ChampGoodsComp::GoodsCell::OnDestroy() {
  // This clears the button's whole click list, not just the handler from Init, so a listener added
  // to it elsewhere goes too.
  if (engine::Button* b = btn.Get()) b->onClick.RemoveAllListeners();
}

void ChampGoodsComp::GoodsCell::OnClick() {
  // The popup may give no window, hence the test. The prize window gets its own share of the
  // goods, so they stay alive there even when this cell is given others.
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ChampRewardWindow>();
  if (w) w->SetGoods(goods);
}

void ChampGoodsComp::GoodsCell::SetData(std::shared_ptr<ChampGoods> g) {
  // Null goods are stored as well: the cell then keeps its old labels, but a click passes on the
  // null.
  goods = std::move(g);
  if (!goods) return;
  SetText(title, goods->Title());
  SetText(cnt, std::to_string(goods->count));
  // Button and mask are opposites: goods that can be exchanged show the button and hide the mask,
  // others the reverse.
  if (engine::Button* b = btn.Get()) SetActive(b->gameObject(), goods->canExchange);
  SetActive(mask.Get(), !goods->canExchange);
}

void ChampGoodsComp::Init() {
  // The manager may be absent; the grid is then set up with a count of 0.
  data_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  grid_ = TransformAgent::FindComponent<engine::LoopGridView>(transform(), "Rect");
  engine::LoopGridView* g = grid_.Get();
  if (!g) {
    Debuger::Error("ChampGoodsComp: no recycled grid at \"Rect\"");
    return;
  }
  // How the prizes are provided is not settled: the grid shows no cells.
  g->InitGridView(data_ ? data_->GoodsCnt() : 0,
                  [](engine::LoopGridView*, int32_t, int32_t, int32_t) -> engine::LoopGridViewItem* { return nullptr; });
}

// ---- record list ----

void ChampRecordComp::RecordCell::Init() {
  engine::Transform* t = transform();
  time = TextAt(t, "Base/time");
  tittle = TextAt(t, "Base/tittle");
  btn = TransformAgent::FindComponent<engine::Button>(t, "Base/Btn");
  // The detail labels are looked up below "More", so a template without that child leaves all six
  // empty and SetData passes over them.
  if (engine::Transform* m = t->Find("More")) {
    more = m->gameObject();
    name = TextAt(m, "name");
    desc = TextAt(m, "desc");
    myName = TextAt(m, "myName/Text");
    myPhone = TextAt(m, "myPhone/Text");
    myMail = TextAt(m, "myMail/Text");
    myAddress = TextAt(m, "myAddress/Text");
  }
  if (engine::Button* b = btn.Get()) b->onClick.AddListener([] {});
}

void ChampRecordComp::RecordCell::SetData(const ChampRecord& r) {
  // The cell keeps a copy, so it does not depend on how long the caller's record lives.
  record = r;
  SetText(time, std::to_string(r.time));
  SetText(tittle, r.item.Title());
  // The title appears twice, in the base row above and again among the details.
  SetText(name, r.item.Title());
  SetText(desc, r.item.Desc());
  SetText(myName, r.info.name);
  SetText(myPhone, r.info.phone);
  SetText(myMail, r.info.mail);
  SetText(myAddress, r.info.address);
}

void ChampRecordComp::Init() {
  data_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  list_ = TransformAgent::FindComponent<engine::LoopListView2>(transform(), "Rect");
  engine::LoopListView2* l = list_.Get();
  // Only this Init ends here; the window's OnAwake goes on and sets up the goods tab.
  if (!l) {
    Debuger::Error("ChampRecordComp: no recycled list at \"Rect\"");
    return;
  }
  l->InitListView(data_ ? data_->RecordsCnt() : 0,
                  [](engine::LoopListView2*, int32_t) -> engine::LoopListViewItem2* { return nullptr; });
}

// ---- exchange window ----

void ChampExchangeWindowDataComponent::GeneratorListener(ChampExchangeWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  RewardsToggle = Bound<engine::Toggle>("RewardsToggle");
  RecordToggle = Bound<engine::Toggle>("RecordToggle");
  RewardsChampRewardsComp = Bound<ChampGoodsComp>("RewardsChampRewardsComp");
  RecordChampRecordComp = Bound<ChampRecordComp>("RecordChampRecordComp");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  // Only switching on is handled. The toggle switched off in turn is set without notification in
  // ShowGoods, so one click changes the page once.
  window->AddToggleClickListener(RewardsToggle.Get(), [window](bool on, engine::Toggle*) {
    if (on) window->ShowGoods(true);
  });
  window->AddToggleClickListener(RecordToggle.Get(), [window](bool on, engine::Toggle*) {
    if (on) window->ShowGoods(false);
  });
}

void ChampExchangeWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  ChampExchangeWindowDataComponent* d = obj ? obj->GetComponent<ChampExchangeWindowDataComponent>() : nullptr;
  // Binding must come before the two Init calls, because both tabs are reached through fields that
  // GeneratorListener fills. Without the component data_ stays empty and ShowGoods returns at
  // once.
  if (d) {
    data_ = d;
    d->GeneratorListener(this);
    if (ChampRecordComp* r = d->RecordChampRecordComp.Get()) r->Init();
    if (ChampGoodsComp* g = d->RewardsChampRewardsComp.Get()) g->Init();
  } else {
    Debuger::Error("ChampExchangeWindow: the template has no ChampExchangeWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ChampExchangeWindow::OnShow() {
  WindowBase::OnShow();
  // Each showing starts on the goods tab, whichever tab was open before.
  ShowGoods(true);
}

void ChampExchangeWindow::ShowGoods(bool goods) {
  ChampExchangeWindowDataComponent* d = data_.Get();
  if (!d) return;
  // The two tabs act as one group: the one switched on turns the other off.
  if (engine::Toggle* t = d->RewardsToggle.Get(); t && t->isOn() != goods) t->SetIsOnWithoutNotify(goods);
  // This toggle must hold the opposite of goods, so equality means it is wrong. With goods true
  // and the toggle on, true == true and it is set to false; with it already off, nothing is
  // touched.
  if (engine::Toggle* t = d->RecordToggle.Get(); t && t->isOn() == goods) t->SetIsOnWithoutNotify(!goods);
  if (ChampGoodsComp* g = d->RewardsChampRewardsComp.Get()) SetActive(g->gameObject(), goods);
  if (ChampRecordComp* r = d->RecordChampRecordComp.Get()) SetActive(r->gameObject(), !goods);
}

// ---- prize window and winner form ----

void ChampRewardWindowDataComponent::GeneratorListener(ChampRewardWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  IconImage = Bound<engine::Image>("IconImage");
  NameText = Bound<engine::Text>("NameText");
  DescText = Bound<engine::Text>("DescText");
  CountText = Bound<engine::Text>("CountText");
  SendBtnButtonPro = Bound<engine::Button>("SendBtnButtonPro");
  maskObj = BoundObject("maskObj");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  // The prize window does not hide itself here, so closing the form hides the form alone.
  window->AddButtonClickListener(SendBtnButtonPro.Get(),
                                 [] { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ChampWinnerInfoWindow>(); });
}

void ChampRewardWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // The conditional keeps a missing window object from being dereferenced: it ends in the same
  // error branch as a template without the component.
  if (auto* d = obj ? obj->GetComponent<ChampRewardWindowDataComponent>() : nullptr) {
    data_ = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("ChampRewardWindow: the template has no ChampRewardWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ChampWinnerInfoWindowDataComponent::GeneratorListener(ChampWinnerInfoWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  NameText = Bound<engine::Text>("NameText");
  PhoneInput = Bound<engine::InputField>("PhoneInput");
  CountryButton = Bound<engine::Button>("CountryButton");
  AreacodeTextPro = Bound<engine::Text>("AreacodeTextPro");
  CountryImage = Bound<engine::Image>("CountryImage");
  EmailText = Bound<engine::Text>("EmailText");
  AdressText = Bound<engine::Text>("AdressText");
  SendBtnButtonPro = Bound<engine::Button>("SendBtnButtonPro");
  // Listeners are added after the lookups above, since they need the controls those lines have
  // just bound.
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  // The form is not wired to an exchange yet: its handlers do nothing.
  window->AddInputFieldListener(PhoneInput.Get(), [](const std::string&) {}, [](const std::string&) {});
  window->AddButtonClickListener(CountryButton.Get(), [] {});
  window->AddButtonClickListener(SendBtnButtonPro.Get(), [] {});
}

void ChampWinnerInfoWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampWinnerInfoWindowDataComponent>() : nullptr) {
    data_ = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("ChampWinnerInfoWindow: the template has no ChampWinnerInfoWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void RegisterChampExchangeWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  // Windows are registered by type, components by a name string. Components that look up their
  // controls through Bound use the binding reader; the tabs and cells, which find children by path
  // in Init, use the plain one.
  WindowRegistry::Register<ChampExchangeWindow>();
  WindowRegistry::Register<ChampRewardWindow>();
  WindowRegistry::Register<ChampWinnerInfoWindow>();
  RegisterBindingReader<ChampExchangeWindowDataComponent>("ChampExchangeWindowDataComponent");
  RegisterBindingReader<ChampRewardWindowDataComponent>("ChampRewardWindowDataComponent");
  RegisterBindingReader<ChampWinnerInfoWindowDataComponent>("ChampWinnerInfoWindowDataComponent");
  RegisterPlainReader<ChampGoodsComp>("ChampGoodsComp");
  RegisterPlainReader<ChampRecordComp>("ChampRecordComp");
  // The nested cells are registered under their bare names, without the enclosing class.
  RegisterPlainReader<ChampGoodsComp::GoodsCell>("GoodsCell");
  RegisterPlainReader<ChampRecordComp::RecordCell>("RecordCell");
}

}  // namespace Game::Hall
