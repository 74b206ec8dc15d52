#pragma once
// A seat's head on the Ludo table (face, name, chat bubble, voice and chat-off marks). The
// heads come with the table window; until then UILudo has none to give. Main thread only.
#include <cstdint>
#include <string>

namespace KorvelDomino::Ludo {
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo

namespace Game::Ludo {

class LudoHead {
 public:
  virtual ~LudoHead() = default;
  virtual void SetBasicInfo(const KorvelDomino::Ludo::PlayerShowInfo& info, int32_t colour, bool friendRoom) = 0;
  virtual void ShowChatOff(bool off) = 0;
  virtual void ShowBubble(const std::string& text) = 0;
  virtual void SetBubbleSkin(int32_t skinId) = 0;
  virtual void SetVoice(bool on) = 0;
  virtual void ShowLocalFrame(int32_t colour) = 0;

  // What the game manager drives; empty until the heads give them bodies.
  virtual void CancelCount() {}
  virtual void StartRethrowCount() {}
  virtual void StopRethrowCount() {}
  // The next re-throw's price on the re-throw button.
  virtual void SetRethrowPrice(int32_t price) { (void)price; }
  virtual void SetRethowNormal() {}
  virtual void SetRethowGray() {}
};

}  // namespace Game::Ludo
