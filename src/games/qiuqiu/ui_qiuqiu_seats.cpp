// Taking a seat, standing up, changing table and leaving, on the table window: requests that
// would disturb a running animation wait as the pending seat request; a leave, change or
// stand-up asked during a hand becomes a queued choice the player can cancel.
#include "games/qiuqiu/ui_qiuqiu.h"

namespace Game::QiuQiu {

void UIQiuQiu::HandleExit(int32_t) {}
void UIQiuQiu::SendExitChoice(int32_t, bool, int32_t) {}
void UIQiuQiu::ShowQueuedExitMarks(int32_t) {}
void UIQiuQiu::OnExitRefused(const pb::OperateExitResponse&) {}
void UIQiuQiu::OnQueuedExitCancelled(int32_t) {}
void UIQiuQiu::OnBawaClick() {}
void UIQiuQiu::OnSeatSitClick(int32_t) {}
void UIQiuQiu::ShowSitDownBar(bool) {}
void UIQiuQiu::ShowSitButtons(bool) {}
void UIQiuQiu::OnOpenCarryPanelClick() {}
void UIQiuQiu::FlushPendingSeatRequest() {}
void UIQiuQiu::ReplayDeferredExits() {}
void UIQiuQiu::OnPlayersLeft() {}
void UIQiuQiu::OnSelfStandUp(int32_t) {}
void UIQiuQiu::QQTotalCoinsErrCallBack(int32_t) {}
void UIQiuQiu::JoinRoomResponseCallBack() {}
void UIQiuQiu::OnResponseError(int32_t) {}

}  // namespace Game::QiuQiu
