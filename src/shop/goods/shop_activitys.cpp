/*
 * Runs an endless banner carousel on a recycled list and loads the picture of each banner. Init
 * connects the list callbacks that supply items and report finished snaps, and SetData stores the
 * banners and starts the cycle. From then on the state goes from None to Stay when a snap
 * finishes, from Stay to Moving when Update has counted the stay, and back to None as the next
 * snap is requested. Null means there are no banners and the default object shows instead.
 */
#include "shop/goods/shop_activitys.h"

#include "account/heads/head_manager.h"
#include "assets/files/picture_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace Game::Shop {

namespace {

bool IsWebAddress(const std::string& url) { return Game::Hall::HeadManager::IsWebAddress(url); }

}  // namespace

// ---- one banner ----

void ShopActivitys::ShopActivity::Init() {
  bannerImage = gameObject()->GetComponent<engine::RawImage>();
  // Remembered before any banner picture is set, so SetData can return a recycled item to this
  // look.
  if (engine::RawImage* image = bannerImage.Get()) templateTexture_ = image->texture();
  button = gameObject()->GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) {
    // The listener holds a weak reference, so a click after the item is gone does nothing.
    engine::Weak<ShopActivity> self(this);
    b->onClick.AddListener([self] {
      if (ShopActivity* item = self.Get()) item->OnBannerClick();
    });
  }
}

void ShopActivitys::ShopActivity::SetData(const OperationsBanners& data) {
  banner = data;
  // A recycled item starts from its template's look, not from the banner it showed before.
  pictureUrl_.clear();
  if (engine::RawImage* image = bannerImage.Get()) image->SetTexture(templateTexture_);
  const int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  const DailyTaskDescribe* picture = nullptr;
  // The first picture in the current language wins. With none, the item keeps its template texture
  // and nothing is loaded.
  for (const auto& p : banner.imageUrl)
    if (p.languageId == language) {
      picture = &p;
      break;
    }
  if (!picture) return;
  if (!IsWebAddress(picture->content)) {
    Debuger::Warn("ShopActivity: banner {0} has a picture that is no web address; left as it was", Index);
    return;
  }
  pictureUrl_ = picture->content;
  engine::Weak<ShopActivity> self(this);
  const std::string url = pictureUrl_;
  PictureManager::Instance().LoadPictureAsync(url, nullptr, [self, url](PictureManager::Texture texture, bool) {
    ShopActivity* item = self.Get();
    // The item may have been given another banner while the picture loaded. If it asked for A and
    // then for B, a late A no longer matches pictureUrl_ and is dropped.
    if (item && item->pictureUrl_ == url) item->OnTextureLoaded(texture);
  });
}

void ShopActivitys::ShopActivity::OnTextureLoaded(const std::shared_ptr<engine::Texture2D>& texture) {
  // A null texture leaves the template's look in place.
  if (engine::RawImage* image = bannerImage.Get(); image && texture) image->SetTexture(texture);
}

void ShopActivitys::ShopActivity::OnBannerClick() {
  // An empty target is a banner without a link, so the click is ignored without a warning.
  if (banner.targetUrl.empty()) return;
  if (!IsWebAddress(banner.targetUrl)) {
    Debuger::Warn("ShopActivity: banner {0} links to no web address; not opened", Index);
    return;
  }
  ShopBannerHooks::loadOperationsPage(banner.targetUrl);
}

// ---- the carousel ----

int32_t ShopActivitys::BannerPosition(int32_t itemIndex, int32_t count) {
  if (count <= 0) return 0;
  return itemIndex >= 0 ? itemIndex % count : ((itemIndex + 1) % count) + count - 1;
}

void ShopActivitys::Init() {
  // The bound object is preferred; a child named "Default" is used when nothing is bound.
  if (engine::GameObject* d = BoundObject("defaultObj")) defaultObj = d;
  else if (engine::Transform* t = transform()->Find("Default")) defaultObj = t->gameObject();
  loopListView = Bound<engine::LoopListView2>("loopListView");
  engine::LoopListView2* list = loopListView.Get();
  if (!list) {
    Debuger::Error("ShopActivitys: no recycled list under the carousel; banners cannot show");
    return;
  }
  list->ItemSnapEnable = true;
  engine::Weak<ShopActivitys> self(this);
  // A count of -1 makes the list endless in both directions, so the index passed here can be
  // negative or larger than the number of banners.
  list->InitListView(-1, [self](engine::LoopListView2* l, int32_t i) -> engine::LoopListViewItem2* {
    ShopActivitys* carousel = self.Get();
    return carousel ? carousel->OnGetItemByIndex(l, i) : nullptr;
  });
  list->mOnSnapItemFinished = [self](engine::LoopListView2* l, engine::LoopListViewItem2* item) {
    if (ShopActivitys* carousel = self.Get()) carousel->OnSnapItemFinished(l, item);
  };
  // Set only once the list has been found and initialised; SetData leaves the list alone until
  // then.
  inited_ = true;
}

void ShopActivitys::OnDestroy() {
  if (engine::LoopListView2* list = loopListView.Get()) list->mOnSnapItemFinished = {};
}

void ShopActivitys::SetData(const std::vector<OperationsBanners>& list) {
  banners = list;
  engine::LoopListView2* view = loopListView.Get();
  if (banners.empty()) {
    // Set before the list is reset, so that OnGetItemByIndex answers its requests with null.
    state = CarouselState::Null;
    if (engine::GameObject* d = defaultObj.Get()) d->SetActive(true);
    if (view && inited_) view->SetListItemCount(-1, true);
    return;
  }
  if (engine::GameObject* d = defaultObj.Get()) d->SetActive(false);
  // Has to come before the list is refilled: while the state is Null, OnGetItemByIndex supplies no
  // items.
  StartCarousel();
  if (view && inited_) {
    view->SetListItemCount(-1, true);
    // The list lies on its first banner already; the snap there starts the stay.
    view->SetSnapTargetItemIndex(0);
  }
}

void ShopActivitys::StartCarousel() {
  stayTime = 0;
  state = CarouselState::None;
  if (engine::LoopListView2* view = loopListView.Get())
    if (engine::ScrollRect* scroll = view->scrollRect()) scroll->SetEnabled(banners.size() >= 2);
}

engine::LoopListViewItem2* ShopActivitys::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  if (state == CarouselState::Null || banners.empty()) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  ShopActivity* activity = item->gameObject()->GetComponent<ShopActivity>();
  if (!activity) {
    Debuger::Error("ShopActivitys: the banner template has no ShopActivity");
    return item;
  }
  // A recycled item comes back with the flag set. Running Init again would add a second click
  // listener and could take a banner's picture for the template texture.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    activity->Init();
  }
  const int32_t p = BannerPosition(index, static_cast<int32_t>(banners.size()));
  // Index counts from 1, while p counts from 0.
  activity->Index = p + 1;
  activity->SetData(banners[static_cast<size_t>(p)]);
  return item;
}

void ShopActivitys::OnSnapItemFinished(engine::LoopListView2*, engine::LoopListViewItem2* item) {
  // Keeps the raw list index, not the banner position, so moving on from the last of 3 banners
  // goes from index 2 to 3, which shows the first one again without scrolling back.
  if (item) curIndex = item->ItemIndex();
  // A snap that ends during Stay, after a drag for example, updates curIndex but does not restart
  // the stay.
  if (state == CarouselState::None) state = CarouselState::Stay;
}

void ShopActivitys::Update() {
  // With one banner there is nowhere to move, so no time is counted.
  if (banners.size() < 2) return;
  if (state == CarouselState::Stay) {
    stayTime += engine::Time::deltaTime();
    if (stayTime >= StayDuration) {
      stayTime = 0;
      state = CarouselState::Moving;
    }
  } else if (state == CarouselState::Moving) {
    if (engine::LoopListView2* view = loopListView.Get()) view->SetSnapTargetItemIndex(curIndex + 1);
    // Returns the state to None, so the next stay is counted only after OnSnapItemFinished reports
    // that the movement has ended.
    StartCarousel();
  }
}

// Each key string selects the reader for the component of that name in the templates.
void RegisterShopActivitysReaders() {
  Trelm::UIFramwork::RegisterBindingReader<ShopActivitys>("ShopActivitys");
  Trelm::UIFramwork::RegisterBindingReader<ShopActivity>("ShopActivity");
}

}  // namespace Game::Shop
