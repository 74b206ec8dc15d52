/*
 * Copies the config table's option rows into the panel's row type and writes one toggle change
 * into a creation panel's selections.
 */
#include "hall/base_handle.h"

#include "assets/config/config_data.h"
#include "core/log/debuger.h"
#include "hall/create_room_window.h"

namespace Game::Hall {

std::vector<Row> BaseHandle::RowsOf(const std::vector<::Row>& table) {
  std::vector<Row> rows;
  rows.reserve(table.size());
  for (const ::Row& r : table) rows.push_back(Row{r.showType, r.name, r.Choice});
  return rows;
}

bool BaseHandle::ApplyRuleChoice(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, CreateRoomBase* panel,
                                 bool& changed) const {
  changed = false;
  if (!panel) return false;
  std::vector<int32_t>& selection = panel->selection;
  if (row < 0 || static_cast<size_t>(row) >= selection.size()) {
    Debuger::Log("{0}Handle: the panel has no option row {1}", gameName, row);
    return false;
  }
  // A lone choice is a switch stored as 1 or 0, and reports false. In a row of several, the toggle
  // going off is ignored, because the one going on writes its own index.
  if (choiceCount == 1) {
    selection[row] = isOn ? 1 : 0;
    return false;
  }
  if (!isOn) return false;
  changed = selection[row] != choice;
  selection[row] = choice;
  return true;
}

}  // namespace Game::Hall
