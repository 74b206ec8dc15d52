#pragma once
// The novice guide shown on entering the hall while the account has a guide step: two game
// buttons that start a first Domino or Ludo game, and a close button. Its buttons do nothing
// until the start animation has finished. Main thread only.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game::Hall {

// Raises the guide animation's clip events: the status event ("Speek") and the finish.
class GuideAnimationRelay : public engine::MonoBehaviour {
 public:
  GuideAnimationRelay();
  GuideAnimationRelay(const GuideAnimationRelay& o) : engine::MonoBehaviour(o) {}
  void OnStatus(const std::string& status) { statusEvent.Invoke(status); }
  void OnFinish() { finishEvent.Invoke(); }
  engine::Event<const std::string&> statusEvent;
  engine::Event<> finishEvent;
};

class GameGuideWindow;

class GameGuideWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> LudoButton;
  engine::Weak<engine::Button> DominoButton;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Image> LudoBgImage;
  engine::Weak<engine::Image> DominoBgImage;
  engine::Weak<engine::Text> MessageText;
  void GeneratorListener(GameGuideWindow* window);
};

class GameGuideWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kHallAtlas = "Assets/GameData/GameHall/Texture/Hall/_Hall";
  static constexpr const char* kGuideAtlas = "Assets/GameData/GameHall/Texture/GameGuide/GameGuide";
  static constexpr float kTypeSeconds = 1.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void OnDominoClick();
  void OnLudoClick();
  void OnCloseClick();
  void OnStatus(const std::string& status);
  void OnFinish();

  bool busy() const { return mBusy; }
  GameGuideWindowDataComponent* dataComponent() const { return mData.Get(); }
  engine::Image* ludoImage() const { return mLudoImage.Get(); }
  engine::Image* dominoImage() const { return mDominoImage.Get(); }

 private:
  void StartDomino();
  void StartLudo();
  void Finish(int32_t gameId);
  void GuideDone();
  static void SetActive(engine::Component* c, bool on);
  engine::Weak<GameGuideWindowDataComponent> mData;
  engine::Weak<engine::Image> mLudoImage, mDominoImage, mCloseImage;
  engine::Weak<engine::Animation> mAnimation;
  engine::Weak<GuideAnimationRelay> mRelay;
  engine::Delegate<void(const std::string&)> mStatusListener;
  engine::Delegate<void()> mFinishListener;
  engine::Tween mTyping;
  bool mBusy = false;
};

}  // namespace Game::Hall
