// The betting side of the table window: the turn controls, the pre-selections, the raise panel,
// the turn count-down, every player's action and the rolling pot counter.
#include "games/qiuqiu/ui_qiuqiu.h"

namespace Game::QiuQiu {

void UIQiuQiu::RefreshTurnActions() {}
void UIQiuQiu::HideActionGroups() {}
void UIQiuQiu::RunPreselectedAction() {}
void UIQiuQiu::RefreshActionButtons() {}
void UIQiuQiu::RefreshCallToggle() {}
void UIQiuQiu::SetPreselection(bool, int32_t) {}
void UIQiuQiu::ClearPreselection() {}
void UIQiuQiu::OnFoldClick() {}
void UIQiuQiu::OnCallClick() {}
void UIQiuQiu::OnRaiseClick() {}
void UIQiuQiu::OpenRaisePanel(int64_t, int64_t) {}
void UIQiuQiu::OnRaiseSliderChanged(float) {}
void UIQiuQiu::OnPresetRaiseClick(int32_t) {}
void UIQiuQiu::OnConfirmRaiseClick() {}
void UIQiuQiu::CloseRaisePanel() {}
void UIQiuQiu::ShowPlayerAction(int32_t, int32_t, int64_t, bool) {}
void UIQiuQiu::OperateActionCallback(const pb::OperateActionNotify&) {}
void UIQiuQiu::NumScroll(int64_t) {}
void UIQiuQiu::ResetPotAndControls() {}
void UIQiuQiu::StopTurnCountdown() {}
void UIQiuQiu::StartTurnCountdown(int64_t) {}
void UIQiuQiu::OperateAniPlay(int32_t, const std::string&) {}
void UIQiuQiu::HideAllActionTips() {}

}  // namespace Game::QiuQiu
