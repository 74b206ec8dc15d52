#pragma once
// The shop window's banner carousel: an endless recycled list of the operations banners that
// waits 10 s on each banner and then snaps on to the next; with one banner it stands still,
// with none it shows its "Default" child. A banner's picture and its tap address come from
// outside the client, so only http and https addresses are used. The banners and the page a
// tap opens belong to the events layer above, which installs the two hooks below. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/hook_registry.h"
#include "core/util/missing_service.h"
#include "engine/ui/list_view.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class RawImage;
class Texture2D;
}  // namespace engine

namespace Game::Shop {

// A text (here: a picture address) for one language of the activity answers.
struct DailyTaskDescribe {
  std::string content;
  int32_t languageId = 0;
};

struct OperationsBanners {
  std::vector<DailyTaskDescribe> imageUrl;  // the banner picture by language
  int32_t linkType = 0;
  std::string targetUrl;
};

struct ShopBannerHooks {
  // The shop banners of every running activity (EventRootDataMgr::GetOperationsBanners); none
  // while the activities have not arrived.
  static inline std::function<std::vector<OperationsBanners>()> operationsBanners =
      core::MissingService<std::vector<OperationsBanners>>("EventRootDataMgr (shop banners)");
  KORVEL_HOOK(ShopBannerHooks, operationsBanners, "EventRootDataMgr");
  // Opens the operations page on a banner's address in its plain mode
  // (EventOperationsWindow::LoadPage).
  static inline std::function<void(const std::string& targetUrl)> loadOperationsPage =
      core::MissingAction<const std::string&>("EventOperationsWindow (banner page)");
  KORVEL_HOOK(ShopBannerHooks, loadOperationsPage, "EventOperationsWindow (InstallOperations)");
};

class ShopActivitys : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float StayDuration = 10.0f;
  static constexpr const char* kItemTemplate = "Image";

  enum class CarouselState : int32_t { Null = 0, None = 1, Stay = 2, Moving = 3 };

  class ShopActivity : public Trelm::UIFramwork::BindingComponent {
   public:
    int32_t Index = 0;  // 1-based place of the banner in the carousel's list
    engine::Weak<engine::RawImage> bannerImage;
    engine::Weak<engine::Button> button;
    OperationsBanners banner;

    void Init();
    void SetData(const OperationsBanners& data);
    void OnBannerClick();
    void OnTextureLoaded(const std::shared_ptr<engine::Texture2D>& texture);
    // The picture address the item asked for last; a picture that arrives for another one
    // (the item was reused meanwhile) is dropped.
    const std::string& pictureUrl() const { return pictureUrl_; }

   private:
    std::string pictureUrl_;
    std::shared_ptr<engine::Texture2D> templateTexture_;
  };

  engine::Weak<engine::LoopListView2> loopListView;
  std::vector<OperationsBanners> banners;
  CarouselState state = CarouselState::Null;
  int32_t curIndex = 0;
  float stayTime = 0;
  engine::Weak<engine::GameObject> defaultObj;

  void Init();
  void SetData(const std::vector<OperationsBanners>& list);
  // The banner place of a list index (the list repeats the banners in both directions).
  static int32_t BannerPosition(int32_t itemIndex, int32_t count);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StartCarousel();
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void OnSnapItemFinished(engine::LoopListView2* list, engine::LoopListViewItem2* item);
  bool inited_ = false;
};

using ShopActivity = ShopActivitys::ShopActivity;

// The template readers of the carousel and its items. Safe to call again.
void RegisterShopActivitysReaders();

}  // namespace Game::Shop
