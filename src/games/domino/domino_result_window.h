#pragma once
// The Domino result window: the win or loss title and backgrounds, the header texts and the
// rows of a finished game, with a close button that leaves the room and a button that changes
// room; "next" is bound but has no action. Main thread only.
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
class MirrorImage;

namespace Game::Domino {

class DominoResultDataMgr;
class DominoResultWindow;

class DominoResultWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> titleWinObj;
  engine::Weak<engine::GameObject> titleWinLoseObj;
  engine::Weak<MirrorImage> HeaderMirrorImage;
  engine::Weak<Trelm::UGUIPro::TextPro> h0TextPro, h1TextPro, h2TextPro, h3TextPro, h4TextPro, h5TextPro;
  engine::Weak<engine::LoopListView2> ListViewLoopListView2;
  engine::Weak<engine::GameObject> ScrollViewBgWinObj;
  engine::Weak<engine::GameObject> ScrollViewBgLoseObj;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> ChangeRoomButton;
  engine::Weak<Trelm::UGUIPro::TextPro> ChangeRoomTextPro;
  engine::Weak<engine::Button> NextButton;
  engine::Weak<Trelm::UGUIPro::TextPro> NextTextPro;
  void GeneratorListener(DominoResultWindow* window);
};

class DominoResultWindow : public Trelm::UIFramwork::WindowBase {
 public:
  // The two text colours of the window, kept when it wakes.
  static constexpr engine::Color32 kWinColour{168, 154, 82, 255};
  static constexpr engine::Color32 kLoseColour{105, 156, 176, 255};

  void OnAwake() override;

  void OnCloseClick();
  void OnChangeRoomClick();

  DominoResultWindowDataComponent* dataComponent() const { return mData.Get(); }
  engine::Color32 winColour() const { return mWinColour; }
  engine::Color32 loseColour() const { return mLoseColour; }

 private:
  engine::Weak<DominoResultWindowDataComponent> mData;
  DominoResultDataMgr* mResultData = nullptr;
  engine::Color32 mWinColour, mLoseColour;
};

}  // namespace Game::Domino
