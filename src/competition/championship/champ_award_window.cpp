/*
 * Draws the rank reward of one championship and fills the strip of reward items. ShowRankReward
 * only sends the request; the answer comes back as the GetRankReward event, which the window hears
 * from OnShow until it is hidden or destroyed. OnGetRankReward copies the stored rewards into
 * rewards_, and the recycled list then pulls them one by one through MakeItem, which hands each to
 * a ChampAwardGoodItem. Pictures and skins load asynchronously, so each item remembers the id it
 * shows and drops results that come for another one.
 */
#include "competition/championship/champ_award_window.h"

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/files/picture_manager.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_game.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

// Does nothing for a null object or one already in the wanted state, so callers can pass the
// result of a weak Get() directly.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// A whole number of the reward object, given as a number or as its text; none otherwise.
template <class T>
std::optional<T> Whole(const json& j, const char* key) {
  return core::ReadNumber<T>(j, key, {}, core::NumberText::Accepted);
}

}  // namespace

// ---- one reward ----

void ChampAwardGoodItem::Bind() {
  if (boundFor_.Get() == gameObject()) return;
  boundFor_ = gameObject();
  img = Bound<engine::Image>("img");
  num = Bound<engine::Text>("num");
  root = BoundObject("root");
}

// Fills the item in two parts: the count is written on each call, the picture only when the id
// changes. The item may be a recycled one, so whatever it showed before has to be replaced or
// released here.
void ChampAwardGoodItem::SetBasicInfo(const json& reward) {
  Bind();
  if (!reward.is_object()) return;
  // Comes before the id check, so an item going from 5 to 10 of the same id still gets its new
  // number. A missing or unreadable count shows as 0.
  if (engine::Text* t = num.Get()) t->SetText(VantHelper::OptimizeMoney(Whole<int64_t>(reward, "count").value_or(0)));
  const int32_t id = Whole<int32_t>(reward, "id").value_or(0);
  if (id == shownId) return;
  // The skin of the former reward is given back before another picture is chosen; the branches
  // below would otherwise leave it under the root.
  if (SkinComponentBase* s = skin.Get()) s->Release();
  skin = nullptr;
  // Set first: a picture from memory arrives at once.
  shownId = id;
  auto real = reward.find("realItem");
  std::shared_ptr<GlobalItemData> item;
  // Only a JSON true selects the prize picture; a missing field, a number or a text falls through
  // to the item table.
  if (real != reward.end() && real->is_boolean() && real->get<bool>()) {
    // Until the prize picture arrives the item shows nothing of a reward it showed before.
    if (engine::Image* i = img.Get()) {
      i->SetSprite(nullptr);
      SetActive(i->gameObject(), true);
    }
    SetActive(root.Get(), false);
    const auto url = reward.find("imgUrl");
    // The address goes only to the picture cache.
    if (url != reward.end() && url->is_string()) {
      // The load can outlast the item, so the callback holds a weak reference and the id it was
      // started for.
      engine::Weak<ChampAwardGoodItem> self(this);
      PictureManager::Instance().LoadPictureAsync(url->get<std::string>(), nullptr,
                                                  [self, id](PictureManager::Texture tex, bool) {
                                                    // A list item reused for another reward
                                                    // meanwhile keeps what it shows now.
                                                    ChampAwardGoodItem* me = self.Get();
                                                    engine::Image* i = me && me->shownId == id ? me->img.Get() : nullptr;
                                                    if (!i || !tex) return;
                                                    // The sprite covers the whole texture, with its
                                                    // pivot in the centre.
                                                    i->SetSprite(engine::Sprite::Create(
                                                        tex, engine::Rect(0, 0, static_cast<float>(tex->width()),
                                                                          static_cast<float>(tex->height())),
                                                        engine::Vector2(0.5f, 0.5f)));
                                                  });
    }
  } else if (ConfigConter::TryGetGlobalItemData(id, item) && item) {
    if (engine::Image* i = img.Get()) {
      i->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kItemAtlas, item->source));
      SetActive(i->gameObject(), true);
    }
    SetActive(root.Get(), false);
  } else if (engine::GameObject* parent = root.Get()) {
    // Reached when the id is not in the item table. The skin icon is loaded under the root, and
    // the switch from image to root waits for the callback.
    engine::Weak<ChampAwardGoodItem> self(this);
    AssetsManager::Instance().LoadSkinIcon(
        id, parent->transform(),
        SkinComponentBase::Callback([self, id](SkinComponentBase* loaded) {
          ChampAwardGoodItem* me = self.Get();
          // The item is gone or shows another id by now. This late skin would have no holder, so
          // it is released at once.
          if (!me || me->shownId != id) {
            if (loaded) loaded->Release();
            return;
          }
          me->skin = loaded;
          if (engine::Image* i = me->img.Get()) SetActive(i->gameObject(), false);
          SetActive(me->root.Get(), true);
        }),
        kSkinIconSize, kSkinIconSize);
  }
}

void ChampAwardGoodItem::Release() {
  if (SkinComponentBase* s = skin.Get()) {
    s->Release();
    skin = nullptr;
    // With the id back at -1, the next SetBasicInfo loads the skin again even for the same reward.
    // An item without a skin keeps its id and its picture.
    shownId = -1;
  }
}

// ---- the window ----

void ChampGameAwardWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampGameAwardWindowDataComponent>() : nullptr) {
    data_ = d;
    d->RankTextPro = d->Bound<engine::Text>("RankTextPro");
    d->DesTextPro = d->Bound<engine::Text>("DesTextPro");
    d->TopObj = d->BoundObject("TopObj");
    d->NormalObj = d->BoundObject("NormalObj");
    d->BottomBgObj = d->BoundObject("BottomBgObj");
    d->RewardLoopListView2 = d->Bound<engine::LoopListView2>("RewardLoopListView2");
    engine::Transform* rwd = d->BoundTransform("RwdRect");
    d->RwdRect = rwd ? rwd->AsRect() : nullptr;
    d->OKBtnButton = d->Bound<engine::Button>("OKBtnButton");
    AddButtonClickListener(d->OKBtnButton.Get(), [this] { Hide(); });
    // Hidden until an answer with category 1 turns it on.
    if (engine::Text* t = d->DesTextPro.Get()) SetActive(t->gameObject(), false);
    if (engine::RectTransform* r = d->RwdRect.Get()) {
      // The designed size and place are kept because each answer may resize the strip, and a long
      // list needs the original width again.
      designSize_ = r->rect().size();
      designPos_ = r->localPosition();
    }
  } else {
    Debuger::Error("ChampGameAwardWindow: the template has no ChampGameAwardWindowDataComponent");
  }
  gameData_ = World::GetExitsDataCtrl<ChampionshipGameDataMgr>();
  // gameData_ is a raw pointer, so its life token is kept beside it and checked before the pointer
  // is used.
  gameLife_ = gameData_ ? gameData_->LifeToken() : std::weak_ptr<const void>();
  hallData_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  WindowBase::OnAwake();
}

void ChampGameAwardWindow::Listen(bool on) {
  // Makes repeated calls harmless: OnHide followed by OnDestroy removes the listener once, and a
  // second OnShow does not add it twice.
  if (on == listening_) return;
  listening_ = on;
  if (on)
    UIEventControl::AddListener(UIEventEnum::GetRankReward, this, &ChampGameAwardWindow::OnGetRankReward);
  else
    UIEventControl::RemoveListener(UIEventEnum::GetRankReward, this, &ChampGameAwardWindow::OnGetRankReward);
}

void ChampGameAwardWindow::OnShow() {
  WindowBase::OnShow();
  Listen(true);
}

void ChampGameAwardWindow::OnHide() {
  WindowBase::OnHide();
  Listen(false);
}

void ChampGameAwardWindow::OnDestroy() {
  WindowBase::OnDestroy();
  Listen(false);
}

void ChampGameAwardWindow::ShowRankReward(const std::string& championshipId) {
  if (auto* msg = World::GetExitsMsg<ChampionshipGameMsgMgr>()) msg->GetRankReward(championshipId);
}

void ChampGameAwardWindow::OnGetRankReward(const std::any&) {
  ChampGameAwardWindowDataComponent* d = data_.Get();
  if (!d || gameLife_.expired() || !gameData_) return;
  const json& info = gameData_->rankRewardInfo();
  if (!info.is_object()) {
    Debuger::Warn("ChampGameAwardWindow: the rank reward is not an object; nothing shown");
    return;
  }
  if (engine::Text* t = d->RankTextPro.Get()) {
    const auto rank = info.find("rank");
    // A textual rank is shown as it is, a number in its JSON form, so 3 becomes "3"; a missing
    // rank clears the text.
    t->SetText(rank == info.end() ? std::string() : rank->is_string() ? rank->get<std::string>() : rank->dump());
  }
  // A null or missing list is drawn as an empty one.
  rewards_.clear();
  const auto list = info.find("rewards");
  if (list != info.end() && list->is_array())
    for (const json& r : *list) rewards_.push_back(r);
  // Exactly one of the two presentations is active after this.
  const bool withRewards = !rewards_.empty();
  SetActive(d->TopObj.Get(), withRewards);
  SetActive(d->NormalObj.Get(), !withRewards);
  // Whole returns an optional, and an empty one never equals 1, so a missing category hides the
  // line.
  if (engine::Text* t = d->DesTextPro.Get()) SetActive(t->gameObject(), Whole<int32_t>(info, "categoryId") == 1);

  engine::LoopListView2* view = d->RewardLoopListView2.Get();
  if (!view) return;
  const auto count = static_cast<int32_t>(rewards_.size());
  // The list is set up once, on the first answer, and later answers only change its count.
  // rewards_ must be filled before this, since MakeItem reads it by index.
  if (!listInited_) {
    listInited_ = true;
    std::weak_ptr<const void> life = LifeToken();
    view->InitListView(count, [this, life](engine::LoopListView2* lv, int32_t i) -> engine::LoopListViewItem2* {
      return life.expired() ? nullptr : MakeItem(lv, i);
    });
  }
  view->SetListItemCount(count, false);
  // Items already shown are filled again with this answer's rewards.
  view->RefreshAllShownItem();
  view->MovePanelToItemIndex(0);
  if (engine::ScrollRect* s = view->scrollRect()) s->horizontal = count > kRewardsWithoutDrag;
  if (engine::RectTransform* r = d->RwdRect.Get()) {
    // Above five rewards the strip takes its designed width and can be dragged; with 3, say, it
    // takes the width of the list's content and dragging is off.
    float width = designSize_.x;
    if (count <= kRewardsWithoutDrag) {
      engine::ScrollRect* s = view->scrollRect();
      engine::RectTransform* content = s ? s->content.Get() : nullptr;
      width = content ? content->rect().width : 0.0f;
    }
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    r->SetLocalPosition(designPos_);
  }
}

engine::LoopListViewItem2* ChampGameAwardWindow::MakeItem(engine::LoopListView2* list, int32_t index) {
  // Guards the lookup below: with 4 rewards only the indexes 0 to 3 yield an item.
  if (index < 0 || index >= static_cast<int32_t>(rewards_.size())) return nullptr;
  const json& reward = rewards_[static_cast<size_t>(index)];
  if (reward.is_null()) {
    Debuger::Error("itemData is Null!");
    return nullptr;
  }
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  // The item may have shown another reward earlier; SetBasicInfo compares the ids and reloads only
  // what differs.
  if (auto* good = item->gameObject()->GetComponent<ChampAwardGoodItem>()) good->SetBasicInfo(reward);
  return item;
}

void RegisterChampAwardWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ChampGameAwardWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ChampGameAwardWindowDataComponent>("ChampGameAwardWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<ChampAwardGoodItem>("ChampAwardGoodItem");
}

}  // namespace Game::Hall
