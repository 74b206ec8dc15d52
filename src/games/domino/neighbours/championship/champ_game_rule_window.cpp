/*
 * Remembers the last rule group in a static field and logs it.
 */
#include "games/domino/neighbours/championship/champ_game_rule_window.h"

#include "core/log/debuger.h"

void ChampGameRuleWindow::ShowRules(int32_t ruleGroup) {
  shownGroup = ruleGroup;
  Debuger::Log("ChampGameRuleWindow rule group {0}", ruleGroup);
}
