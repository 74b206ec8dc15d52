#pragma once
// The windows of a finished Ludo game: the win window (also the ranking of a finished local
// game) and the loss window list up to four players with avatar, name, winnings and capture
// counts and offer back-to-hall or play-again (back to the hall by itself after 10 s without a
// choice); the MVP window shows per colour the captures, pieces lost and sixes, and the prizes
// of the first two places. Names of other players are player text (markup shown as typed).
// Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace KorvelDomino::Ludo {
class GameResultResponse;
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo
namespace engine {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine
namespace Game::Hall {
class HeadCtrl;
class HeadFrameCtrl;
}  // namespace Game::Hall

namespace Game::Ludo {

struct LDMvpInfo;
class LDResultWindow;
class LDMVPWindow;

// One row of a result window (children found when it is made).
class EndInfoItem {
 public:
  void Bind(engine::Transform* row);
  void SetFirstInfo(const KorvelDomino::Ludo::PlayerShowInfo& info, int64_t amount);
  void SetOtherInfo(const KorvelDomino::Ludo::PlayerShowInfo& info, int64_t amount);
  void SetLocalInfo(const std::string& name, int32_t index);
  void Show(bool shown);
  void Release();

  engine::Weak<engine::GameObject> m_row, m_stay, m_leave, m_isMe, m_rank, m_winMoney;
  engine::Weak<Game::Hall::HeadCtrl> m_headImage;
  engine::Weak<Game::Hall::HeadFrameCtrl> m_headFrame;
  engine::Weak<engine::Text> m_nameText, m_winMoneyText, m_killText, m_beKillText;
  int64_t m_amount = 0;

 private:
  void ShowPlayer(const KorvelDomino::Ludo::PlayerShowInfo& info, int64_t amount);
  void SetMvpCounts(int32_t playerId);
};

// One colour of the MVP window.
class MvpCell {
 public:
  void Bind(engine::Transform* cell);
  void SetData(const LDMvpInfo& record);
  engine::Weak<engine::GameObject> m_cell;
  engine::Weak<engine::Text> m_nameText, m_killText, m_beKillText, m_sixText;
};

class LDResultWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::SkeletonGraphic> BgSkeletonGraphic, TitleSkeletonGraphic;
  engine::Weak<engine::Transform> InfosTrans, BtnsTrans;
  engine::Weak<engine::Button> BackButton, PlayAgainButton;
  void GeneratorListener(LDResultWindow* window);
};
class LDWinWindowDataComponent : public LDResultWindowDataComponent {};
class LDLossWindowDataComponent : public LDResultWindowDataComponent {};

// What the win and the loss window share.
class LDResultWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kAutoCloseSeconds = 10.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;

  void OnBack();
  void OnPlayAgain();
  void RefressData(const std::any& arg);
  virtual void AutoClose();
  // Rows 1-3 for the other players (the first is row 0).
  void SetOtherInfos(const std::vector<const KorvelDomino::Ludo::PlayerShowInfo*>& players, int64_t amount);

  LDResultWindowDataComponent* dataComponent() const { return mData.Get(); }
  std::array<EndInfoItem, 4> m_rows;
  bool m_chosen = false;

 protected:
  // The first player's row, the sound, and the automatic back after 10 s.
  void ShowFirst(const KorvelDomino::Ludo::PlayerShowInfo& first, int64_t amount, const char* sound);
  virtual void OnBalance() = 0;
  virtual bool IsLoss() const { return false; }
  void Leave(bool playAgain);

  engine::Weak<LDResultWindowDataComponent> mData;
  bool mListening = false;
};

class LDWinWindow : public LDResultWindow {
 public:
  void OnShow() override;
  void ShowWin(const KorvelDomino::Ludo::PlayerShowInfo& first, int64_t amount);
  // The ranking of a finished local game, by name in ranking order.
  void ShowLocalResult(const std::vector<std::string>& names);
  void AutoClose() override;
  bool m_isLocalResult = false;

 protected:
  void OnBalance() override;
};

class LDLossWindow : public LDResultWindow {
 public:
  void ShowLoss(const KorvelDomino::Ludo::PlayerShowInfo& first, int64_t amount);

 protected:
  void OnBalance() override;
  bool IsLoss() const override { return true; }
};

class LDMVPWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> win1Text, win2Text;
  engine::Weak<engine::Transform> win2Trans, RectTrans;
  engine::Weak<engine::GameObject> GreenImage, YellowImage;
  void GeneratorListener(LDMVPWindow* window);
};

class LDMVPWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  void RefreshCells();
  LDMVPWindowDataComponent* dataComponent() const { return mData.Get(); }
  std::array<MvpCell, 4> m_cells;
  int32_t m_playerCount = 0;

 private:
  engine::Weak<LDMVPWindowDataComponent> mData;
  bool mListening = false;
};

// The win or the loss window of a game result, as the room's result handler decides: rows from
// the players in final order, the first player's amount and the others'.
void ShowLudoGameResult(bool won, const KorvelDomino::Ludo::GameResultResponse& result);

void RegisterLudoResultWindows();

}  // namespace Game::Ludo
