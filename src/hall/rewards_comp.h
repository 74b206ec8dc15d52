#pragma once
// The reward strip of a championship row: a recycled list of reward cells (template "Cell":
// "Img", "Txt" with the count, "Root" for an item skin). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class LoopListView2;
class LoopListViewItem2;
class Text;
}  // namespace engine

namespace Game::Hall {

// One reward goods of a championship: its goods id and count; a physical prize (isReal) is
// shown by its picture imgUrl instead of an item icon.
struct ChampReward {
  int32_t id = 0;
  int32_t num = 0;
  std::string imgUrl;
  bool isReal = false;
};

class RewardsCompCell : public engine::MonoBehaviour, public ItemIcon {
 public:
  engine::Weak<engine::Text> numText;

  RewardsCompCell() = default;
  RewardsCompCell(const RewardsCompCell& o) : engine::MonoBehaviour(o), ItemIcon(o) {}

  void Init();
  void SetItem(const ChampReward& reward);

 protected:
  void OnDestroy() override { ReleaseIcon(); }
};

class RewardsComp : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCellTemplate = "Cell";

  // The first call sets the list up; later ones go back to the start with the new count and
  // redraw the shown cells. Null: no rewards.
  void Init(const std::vector<ChampReward>* rewards);
  void Init(const std::vector<ChampReward>& rewards) { Init(&rewards); }

  engine::LoopListView2* list() const { return mList.Get(); }
  const std::vector<ChampReward>& rewards() const { return mRewards; }

 private:
  engine::LoopListViewItem2* GetItemByIndex(engine::LoopListView2* list, int32_t index);
  engine::Weak<engine::LoopListView2> mList;
  std::vector<ChampReward> mRewards;
};

}  // namespace Game::Hall
