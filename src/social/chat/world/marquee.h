#pragma once
// The marquee: the band of operator notices the service pushes (hall commands 200 and 201),
// running right to left near the top of the screen, each repeated at its own interval between
// a start and an end and limited to a band of player levels. One persistent object, made on
// the first notice after sign-in and destroyed when the start screen shows, keeps it running
// over the hall and the games. Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/world_manager.h"
#include "engine/math.h"
#include "engine/component.h"
#include "engine/object.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/binding_component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class LayoutElement;
class RectTransform;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

struct LanStr {
  std::string content;
  int32_t languageId = 0;
  std::string languageName;
};

// The language entries of a notice's display text; none (with a log line) when the text is
// not a JSON array of entries or holds no entry.
std::optional<std::vector<LanStr>> ReadMarqueeTexts(const std::string& displayContent);

struct MarqueeMsg {
  int64_t id = 0;
  std::vector<LanStr> texts;
  float interval = 0;
  float lastRun = -1;
  float start = 0;
  float duration = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;

  float End() const { return start + duration; }
  // The entry of the current language, else the first entry's text.
  std::string Text() const;
};

struct MarqueeShow {
  Trelm_EmojiFramework::Trelm_EmojiTextPro* text = nullptr;
  engine::LayoutElement* layout = nullptr;
  float elapsed = 0;
  float nextStart = 0;
  float travel = 0;
  float distance = 0;
  float gap = 0;
  int64_t msgId = 0;
};

class MarqueeCtl : public Trelm::UIFramwork::BindingComponent {
 public:
  enum class State : int32_t { Hide = 0, Show = 1, Run = 2, End = 3 };

  float speed = 150;

  void Init();
  MarqueeCtl* AddMsg(const MarqueeMsg& m);
  void AddRangeMsg(const std::vector<MarqueeMsg>& list);
  void RemoveMsg(int64_t id);
  void Update() override;
  // One frame of the control, by state.
  void Step(float t);
  // One frame of the moving band.
  void Run(float t);

  State state() const { return state_; }
  const std::vector<int64_t>& order() const { return order_; }
  const std::map<int64_t, MarqueeMsg>& messages() const { return messages_; }
  const std::vector<MarqueeShow>& moving() const { return moving_; }
  size_t madeTexts() const { return pool_.size(); }
  bool hasPending() const { return pending_.has_value(); }
  float spacing() const { return spacing_; }
  float bandWidth() const { return bandWidth_; }
  engine::RectTransform* moveTag() const;
  // The band's background: the template's "Bg" element, or the one the marquee hands over.
  engine::GameObject* bg() const;
  void SetBg(engine::GameObject* background) { bg_ = background; }

 private:
  void Reset();
  void ShowBand(bool show);
  bool MayRun(int64_t id);
  std::optional<MarqueeShow> TakeNext();
  void StartText(MarqueeShow& pending);
  static int32_t PlayerLevel();

  std::map<int64_t, MarqueeMsg> messages_;
  std::vector<int64_t> order_;
  std::vector<MarqueeShow> moving_;
  std::vector<Trelm_EmojiFramework::Trelm_EmojiTextPro*> pool_;
  int32_t currentIndex_ = -1;
  float spacing_ = 100;
  std::optional<MarqueeShow> pending_;
  Trelm_EmojiFramework::Trelm_EmojiTextPro* template_ = nullptr;
  State state_ = State::Hide;
  float bandWidth_ = 0;
  float timer_ = 0;
  engine::Weak<engine::GameObject> bg_;
};

class MarqueeDataComponent : public Trelm::UIFramwork::BindingComponent {};

class Marquee : public engine::MonoBehaviour {
 public:
  static constexpr float kGameLift = 120;

  void Init();
  void AddMsg(const google::protobuf::RepeatedPtrField<KorvelDomino::Hall::MarqueeMessageInfo>& list, int64_t serverTS);
  void CloseMarquee(const std::any& hidden);
  void OnDestroy() override;

  MarqueeCtl* control() const { return ctl_; }
  engine::CanvasGroup* canvasGroup() const { return group_; }
  // Where the band sits for a world (game worlds and the matching window lift it).
  void Place(bool lifted);

 private:
  void OnWorldCreated(WorldEnum w);
  void OnMatchingShown(bool shown);

  MarqueeDataComponent* data_ = nullptr;
  MarqueeCtl* ctl_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  engine::RectTransform* ctlRect_ = nullptr;
  engine::RectTransform* bgRect_ = nullptr;
  engine::Vector2 ctlStart_, bgStart_;
  bool registered_ = false;
};

class MarqueeFacade {
 public:
  static constexpr const char* kTemplatePath = "Assets/GameData/GameHall/Prefabs/DynamicItem/Marquee";

  static void AddMessages(const google::protobuf::RepeatedPtrField<KorvelDomino::Hall::MarqueeMessageInfo>* list,
                          int64_t serverTS);
  static void DestroyMarquee();
  // The marquee while it exists.
  static Marquee* Current();
};

// The template readers of the marquee's components.
void RegisterMarqueeReaders();

}  // namespace Game::Hall
