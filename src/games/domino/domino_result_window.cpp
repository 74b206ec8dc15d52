/*
 * Binds the result window's controls and turns its two active buttons into room requests. OnAwake
 * finds the binding component on the window object and has it attach the click handlers, which
 * call back into the window; the window then asks the world's DominoMsgMgr to quit or change room.
 */
#include "games/domino/domino_result_window.h"

#include "core/world.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_world.h"
#include "ui/image/mirror_image.h"
#include "ui/text/text_pro.h"

namespace Game::Domino {

using Trelm::UGUIPro::TextPro;

// Looks up each control by its name in the template, so these strings must match the template's
// names. The click handlers hold the plain window pointer and so rely on the window outliving its
// buttons' clicks.
void DominoResultWindowDataComponent::GeneratorListener(DominoResultWindow* window) {
  titleWinObj = BoundObject("titleWinObj");
  titleWinLoseObj = BoundObject("titleWinLoseObj");
  HeaderMirrorImage = Bound<MirrorImage>("HeaderMirrorImage");
  h0TextPro = Bound<TextPro>("h0TextPro");
  h1TextPro = Bound<TextPro>("h1TextPro");
  h2TextPro = Bound<TextPro>("h2TextPro");
  h3TextPro = Bound<TextPro>("h3TextPro");
  h4TextPro = Bound<TextPro>("h4TextPro");
  h5TextPro = Bound<TextPro>("h5TextPro");
  ListViewLoopListView2 = Bound<engine::LoopListView2>("ListViewLoopListView2");
  ScrollViewBgWinObj = BoundObject("ScrollViewBgWinObj");
  ScrollViewBgLoseObj = BoundObject("ScrollViewBgLoseObj");
  CloseButton = Bound<engine::Button>("CloseButton");
  ChangeRoomButton = Bound<engine::Button>("ChangeRoomButton");
  ChangeRoomTextPro = Bound<TextPro>("ChangeRoomTextPro");
  NextButton = Bound<engine::Button>("NextButton");
  NextTextPro = Bound<TextPro>("NextTextPro");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(ChangeRoomButton.Get(), [window] { window->OnChangeRoomClick(); });
}

void DominoResultWindow::OnAwake() {
  WindowBase::OnAwake();
  mResultData = World::GetExitsDataCtrl<DominoResultDataMgr>();
  mWinColour = kWinColour;
  mLoseColour = kLoseColour;
  engine::GameObject* obj = WindowObject.Get();
  // Without the binding component mData stays empty and the buttons get no handlers, so
  // dataComponent can return null.
  if (auto* data = obj ? obj->GetComponent<DominoResultWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
}

void DominoResultWindow::OnCloseClick() {
  // The manager is looked up at each click, so the button does nothing once the Domino world has
  // gone.
  if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendQuitRoomReq(true);
}

void DominoResultWindow::OnChangeRoomClick() {
  if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendChangeRoomReq(true);
}

}  // namespace Game::Domino
