/*
 * Copies the settlement body and game id over the previous ones and logs the size.
 */
#include "games/domino/neighbours/championship/championship_result_window.h"

#include "core/log/debuger.h"

void ChampionshipResultWindow::InitShow(const std::vector<uint8_t>& body, int32_t gameId) {
  shownBody = body;
  shownGameId = gameId;
  Debuger::Log("ChampionshipResultWindow game {0}, {1} bytes", gameId, body.size());
}
