#pragma once
// One row of the rank window (a list row, or the fixed own row at the window's bottom) and the
// hall's small head items of the top Global rows. Names of other players are drawn with the
// text's markup off; head addresses go only to the picture cache (through HeadCtrl); sprites
// named from wire numbers are atlas lookups only, and a missing sprite leaves its element hidden.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "competition/ranks/rank_data.h"
#include "engine/math.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class RankDataMgr;
class RankWindow;

class RankItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kSegmentAtlas = "Assets/GameData/GameHall/Texture/SegmentIcon/SegmentIcons";
  static constexpr const char* kItemAtlas = "Assets/GameData/GameHall/Texture/Items/_Items";
  static constexpr const char* kDash = "\xE2\x80\x94";  // an em dash
  static constexpr int32_t kPlayerCardGame = 10019;

  void SetItemData(const RankData& row, RankWindow* window, bool isSelf);
  void OnHeadButtonClick();
  void OnJumpSelfRankingButtonClick();
  void OnGifBagButtonClick();
  void OnGlobalRankGiftbagButtonClick();

  // The ranking text for a place against the place count (0: the largest count assumed).
  static std::string RankingText(int32_t ranking, int32_t rankMemberSize);

  const RankData& row() const { return mRow; }
  engine::GameObject* Object(const char* field) const { return BoundObject(field); }
  template <class T>
  T* Element(const char* field) const {
    return Bound<T>(field);
  }

 private:
  void SetUp();
  void SetRanking(int32_t ranking);
  void ResetDefaulte(bool isSelf);
  void SetName(const std::string& name);
  void SetPos(const char* field, engine::Vector2 pos);
  void Show(const char* field, bool on);
  // The sprite from the atlas onto the field's image; false (the image hidden) when it is missing.
  bool SetSprite(const char* field, const char* atlas, const std::string& name, bool nativeSize);

  bool mSetUp = false;
  RankData mRow;
  RankWindow* mWindow = nullptr;
  RankDataMgr* mData = nullptr;
  int32_t mRankMemberSize = 0;
  bool mIsSelf = false;
};

// The hall's head item of a top Global row: head and frame only.
class HallRankItem : public Trelm::UIFramwork::BindingComponent {
 public:
  void SetItemData(const RankData* row);
  // The hall's hand-over: fills the item on `item` with a top row as the summary carries it, or
  // resets it without one. An object without the item is logged and left alone.
  static void ShowTopRow(engine::GameObject* item, const nlohmann::json* row);
};

}  // namespace Game::Hall
