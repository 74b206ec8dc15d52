/*
 * Shows the listed championships as recycled rows next to a carousel of tips, both fed from the
 * data manager that the window looks up when it awakes. Window and carousel each keep that manager
 * as a raw pointer beside a life token and read it through LiveData, so a manager that has gone
 * counts as no data. Every show, and a base data refresh while the window is visible, sets the
 * item counts again; the lists then call back by index and the cell or tip is filled from the
 * record there. Cells keep themselves current each frame from their shared record, while the
 * carousel runs on its own timer. The registration at the end supplies the readers that build
 * these components from templates.
 */
#include "competition/championship/championship_window.h"

#include "account/user_data_mgr.h"
#include "assets/files/picture_manager.h"
#include "chat/quick/chat_skins.h"
#include "competition/championship/champ_details_window.h"
#include "competition/championship/champ_exchange_windows.h"
#include "competition/championship/champ_readers.h"
#include "competition/championship/championship_data_mgr.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/rule_windows.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_skin.h"

namespace Game::Hall {

namespace {

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// An empty token counts as expired too, so a holder that was never given a manager gets null here
// as well.
ChampionshipDataMgr* LiveData(ChampionshipDataMgr* d, const std::weak_ptr<const void>& life) {
  return life.expired() ? nullptr : d;
}

}  // namespace

// ---- carousel ----

void ChampTips::ChampTip::Init() { text_ = gameObject()->GetComponent<engine::Text>(); }

// Rich text is switched off before the text is set, so markup characters in a tip appear as plain
// characters.
void ChampTips::ChampTip::SetData(const std::vector<LanStr>& tip) {
  if (engine::Text* t = text_.Get()) {
    t->SetSupportRichText(false);
    t->SetText(LanStr::ShowCont(tip));
  }
}

// The remainder is taken twice because C++ keeps the sign of a negative index. With 3 tips, index
// -1 gives -1, then 2, then tip 3; index 3 gives 0, then tip 1.
int32_t ChampTips::TipNumber(int32_t index, int32_t count) {
  if (count <= 0) return 0;
  return ((index % count) + count) % count + 1;
}

int32_t ChampTips::TipsCnt() const {
  const ChampionshipDataMgr* d = LiveData(data_, dataLife_);
  return d ? d->TipsCnt() : 0;
}

// The list reads -1 as endless and may then ask for any index, negative ones included, which
// TipNumber folds back into range. A single tip stays a plain list of one.
int32_t ChampTips::ListCount() const {
  const int32_t n = TipsCnt();
  return n >= 2 ? -1 : n;
}

void ChampTips::Init(ChampionshipDataMgr* dataMgr) {
  data_ = dataMgr;
  dataLife_ = dataMgr ? dataMgr->LifeToken() : std::weak_ptr<const void>();
  engine::LoopListView2* l = gameObject()->GetComponent<engine::LoopListView2>();
  list_ = l;
  if (!l) {
    Debuger::Error("ChampTips: no recycled list on the carousel; no tips can show");
    return;
  }
  l->ItemSnapEnable = true;
  // The list keeps both callbacks below, so they hold the carousel weakly and do nothing once it
  // is gone.
  engine::Weak<ChampTips> self(this);
  // A list is set up only once; on a later call the item callback stays, and it reads the new
  // manager through the fields set above.
  if (!l->ListViewInited()) {
    l->InitListView(ListCount(), [self](engine::LoopListView2* lv, int32_t i) -> engine::LoopListViewItem2* {
      ChampTips* tips = self.Get();
      return tips ? tips->OnGetItemByIndex(lv, i) : nullptr;
    });
  }
  l->mOnSnapItemFinished = [self](engine::LoopListView2* lv, engine::LoopListViewItem2* item) {
    if (ChampTips* tips = self.Get()) tips->OnSnapFinished(lv, item);
  };
}

void ChampTips::OnDestroy() {
  if (engine::LoopListView2* l = list_.Get()) l->mOnSnapItemFinished = {};
}

// In the Null state no item is handed out, even if tips exist, so nothing shows until Refress has
// run.
engine::LoopListViewItem2* ChampTips::OnGetItemByIndex(engine::LoopListView2* l, int32_t index) {
  const ChampionshipDataMgr* d = LiveData(data_, dataLife_);
  const int32_t n = d ? d->TipsCnt() : 0;
  if (state == TipState::Null || n == 0) return nullptr;
  engine::LoopListViewItem2* item = l->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* tip = item->gameObject()->GetComponent<ChampTip>();
  if (!tip) {
    Debuger::Error("ChampTips: the tip template has no ChampTip");
    return item;
  }
  // Items are recycled, so the text lookup runs once per item and not on every reuse.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    tip->Init();
  }
  // n is at least 1 here, so k lies in 1..n and k - 1 is a valid position in the tips.
  const int32_t k = TipNumber(index, n);
  tip->Index = k;
  tip->SetData(d->tips[static_cast<size_t>(k - 1)]);
  return item;
}

// Restarts the carousel from the current tips. The state has to leave Null before the list is
// touched, because the list asks OnGetItemByIndex for items and that refuses in Null.
void ChampTips::Refress() {
  engine::LoopListView2* l = list_.Get();
  if (TipsCnt() == 0) {
    state = TipState::Null;
    if (l && l->ListViewInited()) l->SetListItemCount(0, true);
    return;
  }
  ResetState();
  state = TipState::Stay;
  if (l && l->ListViewInited()) {
    l->SetListItemCount(ListCount(), true);
    // An endless list keeps the count -1 whether there are 2 tips or 5, so the count alone does
    // not show that the texts changed; the shown items are filled again explicitly.
    l->RefreshAllShownItem();
  }
  centred = 0;
}

// None means waiting for a snap to end: Update does not advance the timer in it, and
// OnSnapFinished moves it on to Stay. Dragging is possible only when there is a second tip to go
// to.
void ChampTips::ResetState() {
  state = TipState::None;
  timer = 0;
  if (engine::LoopListView2* l = list_.Get())
    if (engine::ScrollRect* scroll = l->scrollRect()) scroll->SetEnabled(TipsCnt() >= 2);
}

// A snap that ends during Stay, as after a drag by hand, changes the centred index but leaves the
// timer running, so the next automatic turn starts from the tip the player chose.
void ChampTips::OnSnapFinished(engine::LoopListView2*, engine::LoopListViewItem2* item) {
  if (item) centred = item->ItemIndex();
  if (state == TipState::None) state = TipState::Stay;
}

// The cycle is Stay for kStaySeconds, Moving for one frame, None until the snap ends, then Stay
// again. The target is a list index that keeps growing, not a tip number: with 3 tips and centred
// 4 it becomes 5, which shows tip 3.
void ChampTips::Update() {
  if (TipsCnt() < 2) return;
  if (state == TipState::Moving) {
    if (engine::LoopListView2* l = list_.Get()) l->SetSnapTargetItemIndex(centred + 1);
    ResetState();
  } else if (state == TipState::Stay) {
    timer += engine::Time::deltaTime();
    if (timer >= kStaySeconds) {
      state = TipState::Moving;
      timer = 0;
    }
  }
}

// ---- cell ----

void ChampCell::Init() {
  // Called once per recycled item, guarded by IsInitHandlerCalled in the window's
  // OnGetItemByIndex; a second call would add a second click listener. The child paths must match
  // the row template.
  engine::Transform* t = transform();
  title_ = TransformAgent::FindComponent<engine::Text>(t, "Title");
  cost_ = TransformAgent::FindComponent<engine::Text>(t, "Win/Num");
  tip_ = TransformAgent::FindComponent<engine::Text>(t, "Tip");
  time_ = TransformAgent::FindComponent<engine::Text>(t, "Time");
  winImg_ = TransformAgent::FindComponent<engine::Image>(t, "Win/Img");
  gift_ = TransformAgent::FindComponent<engine::RawImage>(t, "Gift");
  if (engine::Transform* r = t->Find("Reg")) reg_ = r->gameObject();
  button_ = gameObject()->GetComponent<engine::Button>();
  if (engine::Button* b = button_.Get()) {
    engine::Weak<ChampCell> self(this);
    b->onClick.AddListener([self] {
      if (ChampCell* c = self.Get()) c->OnClick();
    });
  }
  imgSkins_.clear();
  // The argument true includes inactive children, so skins on parts hidden at this moment are
  // collected too.
  for (ImgSkin* s : gameObject()->GetComponentsInChildren<ImgSkin>(true)) imgSkins_.emplace_back(s);
  textSkins_.clear();
  for (TextSkin* s : gameObject()->GetComponentsInChildren<TextSkin>(true)) textSkins_.emplace_back(s);
  atlas_ = kSkinAtlas;
}

void ChampCell::OnClick() {
  if (!info_) return;
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ChampDetailsWindow>();
  if (w) w->SetData(info_);
}

// Fills a cell that may have shown another championship before, so the fee, picture and mark are
// reset even where the new record has none. After a null record the cell no longer reacts to
// clicks or frame updates.
void ChampCell::SetData(std::shared_ptr<ChampInfo> info) {
  info_ = std::move(info);
  if (!info_) return;
  if (engine::Text* t = title_.Get()) {
    t->SetSupportRichText(false);
    t->SetText(info_->Title());
  }
  const ChampApply* fee = info_->Cost();
  SetText(cost_.Get(), fee ? VantHelper::OptimizeGoodsMoney(static_cast<float>(fee->count)) : std::string());
  Refresh();

  engine::RawImage* gift = gift_.Get();
  // Set before the load starts and even when empty, so that a load still running for the previous
  // championship no longer matches.
  pictureUrl_ = info_->rewardImgUrl;
  if (gift) gift->SetTexture(nullptr);
  if (gift && !pictureUrl_.empty()) {
    engine::Weak<ChampCell> self(this);
    const std::string url = pictureUrl_;
    PictureManager::Instance().LoadPictureAsync(url, nullptr, [self, url](PictureManager::Texture texture, bool) {
      ChampCell* c = self.Get();
      // The answer may come after the cell was destroyed or reused for another championship; the
      // address captured at the request is compared with the current one, and a failed load leaves
      // the picture empty.
      if (!c || c->pictureUrl_ != url || !texture) return;
      if (engine::RawImage* g = c->gift_.Get()) {
        g->SetTexture(texture);
        // Has to follow SetTexture, since the size is taken from the texture.
        g->SetNativeSize();
      }
    });
  }

  // Skin positions start at 0, so the championship with id 1 takes index 0 and id 3 takes index 2,
  // for sprites and text colours alike.
  const int32_t skin = info_->id - 1;
  for (const auto& s : imgSkins_)
    if (ImgSkin* img = s.Get()) img->SetIndex(atlas_, skin);
  for (const auto& s : textSkins_)
    if (TextSkin* txt = s.Get()) txt->SetIndex(skin);
}

// Reads the shared record afresh, so a sign-up state changed in place appears on the next frame
// without an event.
void ChampCell::Refresh() {
  if (!info_) return;
  SetText(time_.Get(), info_->ShowTime());
  SetText(tip_.Get(), info_->ShowTip());
  if (engine::GameObject* r = reg_.Get()) {
    const bool on = info_->signState == ChampSignState::Yes;
    // Runs every frame, so the object is switched only when its state really differs.
    if (r->activeSelf() != on) r->SetActive(on);
  }
}

void ChampCell::Update() { Refresh(); }

// ---- window ----

void ChampionshipWindowDataComponent::GeneratorListener(ChampionshipWindow* window) {
  // The names are the binding keys of the window template and must match it. The fields are filled
  // first because the listener calls below read them.
  CloseButton = Bound<engine::Button>("CloseButton");
  DiamondText = Bound<engine::Text>("DiamondText");
  DiamondAddButton = Bound<engine::Button>("DiamondAddButton");
  GoldText = Bound<engine::Text>("GoldText");
  GoldAddButton = Bound<engine::Button>("GoldAddButton");
  RuleButtonPro = Bound<engine::Button>("RuleButtonPro");
  GiftButton = Bound<engine::Button>("GiftButton");
  RectLoopListView2 = Bound<engine::LoopListView2>("RectLoopListView2");
  TipsChampTips = Bound<ChampTips>("TipsChampTips");
  using Shop::EnterShopEventType;
  using Shop::GoodsType;
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(DiamondAddButton.Get(),
                                 [] { Shop::ShopWindow::Open(GoodsType::Jewel, EnterShopEventType::EnterType_14, {}); });
  window->AddButtonClickListener(GoldAddButton.Get(),
                                 [] { Shop::ShopWindow::Open(GoodsType::Coin, EnterShopEventType::EnterType_14, {}); });
  // Which rules it shows is not chosen here.
  window->AddButtonClickListener(RuleButtonPro.Get(),
                                 [] { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<RuleWindow>(); });
  window->AddButtonClickListener(GiftButton.Get(),
                                 [] { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ChampExchangeWindow>(); });
}

// Null when the template lacks the data component or the carousel is gone; callers check before
// use.
ChampTips* ChampionshipWindow::tips() const {
  ChampionshipWindowDataComponent* d = data_.Get();
  return d ? d->TipsChampTips.Get() : nullptr;
}

engine::LoopListView2* ChampionshipWindow::list() const {
  ChampionshipWindowDataComponent* d = data_.Get();
  return d ? d->RectLoopListView2.Get() : nullptr;
}

void ChampionshipWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampionshipWindowDataComponent>() : nullptr) {
    data_ = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("ChampionshipWindow: the template has no ChampionshipWindowDataComponent");
  }
  WindowBase::OnAwake();
  dataMgr_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  dataLife_ = dataMgr_ ? dataMgr_->LifeToken() : std::weak_ptr<const void>();
  if (ChampTips* t = tips()) t->Init(dataMgr_);
  if (engine::LoopListView2* l = list()) {
    const int32_t count = dataMgr_ ? dataMgr_->InfosCnt() : 0;
    // The list callback captures the raw window pointer, so it tests the window's own life token
    // before touching it.
    auto life = LifeToken();
    l->InitListView(count, [this, life](engine::LoopListView2* lv, int32_t i) -> engine::LoopListViewItem2* {
      return life.expired() ? nullptr : OnGetItemByIndex(lv, i);
    });
  }
  // Both listeners stay on from here to OnDestroy, also while the window is hidden; that is why
  // OnChampRefress checks Visible itself.
  UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, this, &ChampionshipWindow::RefreshCurrency);
  EventManager::Instance().ChampDataRefreshed.AddListener(this, &ChampionshipWindow::OnChampRefress);
}

void ChampionshipWindow::OnShow() {
  WindowBase::OnShow();
  // The window is reused: a list that arrived after its creation is shown now.
  SetCellCount();
  RefreshCurrency();
  // Also picks up tips that arrived while the window was hidden, and starts again from the first
  // one.
  if (ChampTips* t = tips()) t->Refress();
}

void ChampionshipWindow::OnHide() { WindowBase::OnHide(); }

void ChampionshipWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Each removal must name the same event and method as in OnAwake, or the event would still call
  // into a destroyed window.
  UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, this, &ChampionshipWindow::RefreshCurrency);
  EventManager::Instance().ChampDataRefreshed.RemoveListener(this, &ChampionshipWindow::OnChampRefress);
}

void ChampionshipWindow::SetCellCount() {
  engine::LoopListView2* l = list();
  const ChampionshipDataMgr* d = LiveData(dataMgr_, dataLife_);
  if (!l || !l->ListViewInited()) return;
  // Without a live manager the count becomes 0 and the rows disappear.
  l->SetListItemCount(d ? d->InfosCnt() : 0, true);
  // A new list of the same length leaves the count unchanged, so the visible rows are bound again
  // to the new records.
  l->RefreshAllShownItem();
}

// Skipping the refresh while hidden loses nothing, because OnShow sets the rows and tips again.
void ChampionshipWindow::OnChampRefress(ChampRefressType kind) {
  if (kind != ChampRefressType::Base || !Visible) return;
  SetCellCount();
  if (ChampTips* t = tips()) t->Refress();
}

// The event's argument is ignored, and the default lets OnShow call this directly. The user data
// is looked up on each call, so no pointer to it is kept.
void ChampionshipWindow::RefreshCurrency(const std::any&) {
  ChampionshipWindowDataComponent* d = data_.Get();
  const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  if (!d || !user) return;
  SetText(d->GoldText.Get(), VantHelper::OptimizeMoney(user->gold()));
  SetText(d->DiamondText.Get(), VantHelper::OptimizeMoney(user->diamond()));
}

engine::LoopListViewItem2* ChampionshipWindow::OnGetItemByIndex(engine::LoopListView2* l, int32_t index) {
  const ChampionshipDataMgr* d = LiveData(dataMgr_, dataLife_);
  // The index is checked against the present list, which may have become shorter since the count
  // was last set.
  if (!d || index < 0 || index >= d->InfosCnt()) return nullptr;
  engine::LoopListViewItem2* item = l->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* cell = item->gameObject()->GetComponent<ChampCell>();
  if (!cell) {
    Debuger::Error("ChampionshipWindow: the row template has no ChampCell");
    return item;
  }
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    cell->Init();
  }
  cell->SetData(d->infos[static_cast<size_t>(index)]);
  return item;
}

// Walks only the items the list has on screen, so a position in the result is not a championship
// index once the list is scrolled.
std::vector<ChampCell*> ChampionshipWindow::ShownCells() const {
  std::vector<ChampCell*> out;
  engine::LoopListView2* l = list();
  if (!l) return out;
  for (int32_t i = 0; i < l->ShownItemCount(); ++i)
    if (engine::LoopListViewItem2* item = l->GetShownItemByIndex(i))
      if (auto* c = item->gameObject()->GetComponent<ChampCell>()) out.push_back(c);
  return out;
}

// ---- hall entrance ----

void ChampRoot::Start() {
  if (auto* b = gameObject()->GetComponent<engine::Button>()) {
    engine::Weak<ChampRoot> self(this);
    b->onClick.AddListener([self] {
      if (ChampRoot* r = self.Get()) r->OnClick();
    });
  }
}

void ChampRoot::OnDestroy() {
  // Clears every listener on the button, not only the one added in Start, so other code's
  // listeners on it go too.
  if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.RemoveAllListeners();
}

void ChampRoot::OnClick() { Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ChampionshipWindow>(); }

void RegisterChampionshipWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ChampionshipWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ChampionshipWindowDataComponent>("ChampionshipWindowDataComponent");
  RegisterPlainReader<ChampTips>("ChampTips");
  RegisterPlainReader<ChampTips::ChampTip>("ChampTip");
  RegisterPlainReader<ChampCell>("ChampCell");
  RegisterPlainReader<ChampRoot>("ChampRoot");
  RegisterPlainReader<ChampFontSkin>("ChampFontSkin");
  // The category skins of the cells: sprite names of the championship atlas, and text colours.
  engine::ComponentRegistry::RegisterIfAbsent("ImgSkin", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    // The settings are read once; the setup returned below owns a copy of the names and gives it
    // to each object built. Entries that are not strings are skipped and the later ones move up:
    // "a", 5, "b" puts "b" at index 1, which shifts the skin chosen by ChampCell::SetData.
    std::vector<std::string> names;
    if (auto it = s.json().find("Nameds"); it != s.json().end() && it->is_array())
      for (const auto& n : *it)
        if (n.is_string()) names.push_back(n.get<std::string>());
    return [names](engine::GameObject& go) {
      if (auto* c = go.AddComponent<ImgSkin>()) c->Nameds = names;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("TextSkin", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    std::vector<engine::Color> colours;
    // A colour counts only as an array of exactly four numbers, passed on in the order given.
    // Others are dropped, which moves the later indices up in the same way.
    if (auto it = s.json().find("Texts"); it != s.json().end() && it->is_array())
      for (const auto& c : *it)
        if (c.is_array() && c.size() == 4 && c[0].is_number() && c[1].is_number() && c[2].is_number() && c[3].is_number())
          colours.emplace_back(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    return [colours](engine::GameObject& go) {
      if (auto* c = go.AddComponent<TextSkin>()) c->Texts = colours;
    };
  });
}

}  // namespace Game::Hall
