// The course of a game on the table window: the count-downs, the start with the banker mark and
// the antes, the deal, the own hand's value, the compare phase, the result with its pools and
// payouts, the purple shells, the clearing of the table and the rebuilding after a reconnect.
#include "games/qiuqiu/ui_qiuqiu.h"

namespace Game::QiuQiu {

void RollOverBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {}

void UIQiuQiu::OnJoinCountdown(int64_t) {}
void UIQiuQiu::OnJoinCountdownTick(float) {}
void UIQiuQiu::CountDownCallback(int64_t) {}
void UIQiuQiu::OnStartCountdownTick(float) {}
void UIQiuQiu::StopStartCountdown(std::optional<bool>) {}
void UIQiuQiu::StopJoinCountdown() {}
void UIQiuQiu::StopCompareCountdown() {}
void UIQiuQiu::StopAllCountdowns() {}
void UIQiuQiu::OnGameStart(const std::vector<pb::BetsInfo>&) {}
void UIQiuQiu::MoveBankerMark(bool) {}
void UIQiuQiu::OnAntesLanded() {}
void UIQiuQiu::PlayDealerStep(int32_t) {}
void UIQiuQiu::OnDeckShuffled() {}
void UIQiuQiu::DealCards(const std::optional<std::vector<int32_t>>&) {}
void UIQiuQiu::HandleSendCard(const std::vector<pb::CardInfo>&, const std::vector<int32_t>&, bool, bool,
                              std::function<void()>) {}
void UIQiuQiu::OnSendLastCards(const std::vector<int32_t>&) {}
void UIQiuQiu::ShowOwnHandValue() {}
void UIQiuQiu::ShowCardPoints(int32_t, bool) {}
void UIQiuQiu::PopCardPoints(int32_t) {}
void UIQiuQiu::OnSwitchCardsClick() {}
void UIQiuQiu::ShowCompareMarks() {}
void UIQiuQiu::SetCompareMark(int32_t, bool, bool) {}
void UIQiuQiu::OnCompareSure(int32_t) {}
void UIQiuQiu::SubmitCompare() {}
void UIQiuQiu::ShowCardCallback(const pb::CardResultNotify*) {}
bool UIQiuQiu::IsHandRevealed(const pb::PlayerCardDatas&) { return false; }
void UIQiuQiu::OnCreatePoolFinish() {}
void UIQiuQiu::PayPool(int32_t) {}
void UIQiuQiu::CoinToWinner(const QiuQiuPoolWinners&, int32_t) {}
void UIQiuQiu::AddScoreTween(int32_t, int64_t, std::function<void()>) {}
void UIQiuQiu::AddExpTween(std::function<void()>) {}
void UIQiuQiu::OnAddShellCount(const JackPotShell&) {}
void UIQiuQiu::AddShellTween(int64_t, std::function<void()>) {}
void UIQiuQiu::RefreshShellCount() {}
void UIQiuQiu::OnShellMoving() {}
void UIQiuQiu::OnGameEndClearCard() {}
void UIQiuQiu::ClearGameMarks() {}
void UIQiuQiu::RestoreAfterReconnect() {}
void UIQiuQiu::DealAfterReconnect() {}
void UIQiuQiu::ReplayReconnectActions() {}
void UIQiuQiu::OnCardRollOver(engine::Transform*) {}

}  // namespace Game::QiuQiu
