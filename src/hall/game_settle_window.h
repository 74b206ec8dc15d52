#pragma once
// The friend-room settlement: the window that shows the result of a friend-room game with one
// row per player (each game supplies its row templates and row component), a countdown to the
// server's close time and a share button for a won game; the common part of every settlement
// row; and the result-row component of the championship result rows. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/world_manager.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "hall/game_settle.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class Image;
class LayoutGroup;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Texture2D;
}  // namespace engine

namespace Game::Hall {

// The common part of a settlement row. A game's row derives from it, reads its encoded row in
// SetItemData, sets the row values below and then calls InitBaseInfo. The parts are child
// paths of the row template.
class SettleBaseItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kSegmentAtlas = "Assets/GameData/GameHall/Texture/SegmentIcon/SegmentIcons";
  static constexpr float kWinIconDelay = 0.3f;
  static constexpr int kNameLength = 8;
  static inline const engine::Color32 WinColor{244, 207, 0, 255};
  static inline const engine::Color32 LoseColor{19, 216, 140, 255};

  engine::Weak<engine::GameObject> SelfBg;
  engine::Weak<engine::GameObject> Head;
  engine::Weak<engine::GameObject> HeadFrame;
  engine::Weak<engine::Text> Name;
  engine::Weak<engine::LayoutGroup> group;
  engine::Weak<engine::Image> SegmentIcon;
  engine::Weak<engine::Image> SegmentName;
  engine::Weak<engine::GameObject> Host;
  engine::Weak<engine::GameObject> WinIcon;

  // The row values, set by the derived row before InitBaseInfo. `gameid` holds the row
  // player's user id.
  int32_t gameid = 0;
  std::string nickName;
  std::string faceUrl;
  int32_t faceDynamicID = 0;
  int32_t ornamentID = 0;
  int32_t segmentId = 0;

  void Awake() override { Bind(); }
  // Fills the row from one encoded row of the settlement.
  virtual void SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) = 0;
  // The common part, from the row values.
  void InitBaseInfo(bool isHost, bool isWinner);
  // The row values of a friend-room row, then the common part: the host mark for the friend
  // room's owner, the winner mark for the settlement's winner.
  void InitFriendRoomRow(int32_t playerId, const std::string& nick, const std::string& face, int32_t dynamicHead,
                         int32_t headFrame, int32_t segment, int32_t winnerIdx);

 protected:
  // Resolves the parts once per object. A copy of a bound row (a list entry made from its
  // template) binds again to its own parts. A derived row that extends it checks
  // NeedsBinding() first and then calls this one before binding its own parts.
  virtual void Bind();
  bool NeedsBinding() const;
  engine::Weak<engine::GameObject> mBoundFor;
};

// A championship result row: it finds its parts when made and marks itself ready. No screen
// fills it.
class ResultRankItem : public engine::MonoBehaviour {
 public:
  static inline const engine::Color32 kColors[5] = {
      {255, 255, 255, 255}, {255, 233, 122, 255}, {140, 221, 255, 255}, {244, 207, 0, 255}, {19, 216, 140, 255}};

  engine::Weak<engine::GameObject> head;
  engine::Weak<engine::GameObject> HeadFrame;
  engine::Weak<engine::Text> nick;
  engine::Weak<engine::Text> point;
  engine::Weak<engine::Text> multiple;
  engine::Weak<engine::Text> bet;
  engine::Weak<engine::Text> profit;
  engine::Weak<engine::GameObject> cards;
  // The row's mirror image (its background).
  engine::Weak<engine::Image> mirror;  // a MirrorImage
  bool ready = false;

  void Awake() override;
};

class GameSettleWindow;

class GameSettleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> WinSkinObj;
  engine::Weak<engine::GameObject> btwinObj;
  engine::Weak<engine::GameObject> DominoWinObj;
  engine::Weak<engine::GameObject> LudoWinObj;
  engine::Weak<engine::GameObject> QiuQiuWinObj;
  engine::Weak<engine::GameObject> LoseSkinObj;
  engine::Weak<engine::GameObject> btLoseObj;
  engine::Weak<engine::GameObject> DominoLoseObj;
  engine::Weak<engine::GameObject> LudoLoseObj;
  engine::Weak<engine::GameObject> QiuQiuLoseObj;
  engine::Weak<engine::LoopListView2> LoopLoopListView2;
  engine::Weak<engine::Button> ShareButton;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> CloseTextPro;
  engine::Weak<engine::Graphic> AreaImage;
  void GeneratorListener(GameSettleWindow* window);
};

// The settlement row list of the table's and the championship's result windows: `count` rows
// from the top, made by `make` while `life` lasts; the list scrolls only past what its frame
// shows (more than `rowsWithoutScroll` rows).
void ShowSettleRowList(engine::LoopListView2* list, int32_t count, int32_t rowsWithoutScroll,
                       std::weak_ptr<const void> life,
                       std::function<engine::LoopListViewItem2*(engine::LoopListView2*, int32_t)> make);

class GameSettleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kMaxCountdown = 10;
  // More rows than this scroll.
  static constexpr int32_t kRowsWithoutScroll = 4;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // Shows a friend-room settlement: the push body and the game it belongs to. A game without a
  // handle, or a body its handle cannot read, hides the window.
  void ShowSettle(const std::vector<uint8_t>& body, GameID gameId);
  void OnCloseClick();
  void OnShareClick();

  GameSettleWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::shared_ptr<GameSettle>& settle() const { return mSettle; }
  GameID gameId() const { return mGameId; }
  bool CountdownRunning() const;

 private:
  void StopCountdown();
  void StartCountdown();
  void ShowRows();
  engine::LoopListViewItem2* MakeRow(engine::LoopListView2* list, int32_t index);
  void OnCloseEvent(const std::any&);

  engine::Weak<GameSettleWindowDataComponent> mData;
  std::shared_ptr<GameSettle> mSettle;
  GameID mGameId = GameID::DOMINO;
  std::string mRowGameName;
  engine::Tween mCountdown;
  bool mListening = false;
};

}  // namespace Game::Hall
