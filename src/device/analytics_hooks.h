#pragma once
// Three small device-side components: the analytics sink (whose hooks mark where analytics
// events belong and send nothing), the start of the engine's online services, and a
// diagnostic component that raises a test exception at a fixed frame interval so that the
// delivery of unhandled exceptions to the crash reporter can be seen.
#include <string>

#include "core/mono_singleton.h"
#include "engine/component.h"
#include "engine/coroutine.h"

namespace engine {
class Transform;
}

class UmengGameManager : public MonoSingleton<UmengGameManager> {
 public:
  // Puts the manager's object under `parent`.
  void SetParent(engine::Transform* parent);
  void Init() override { MonoSingleton<UmengGameManager>::Init(); }

  // Event hooks: callable in any state, before the manager exists too; they do nothing.
  static void HomeMoreClick() {}
  static void HomeProfileClick() {}
  static void HomeGoldClick() {}
  static void HomeDiamondClick() {}
  static void HomeShopClick() {}
  static void HomeDominoClick() {}
  static void HomeLudoClick() {}
  static void HomeQiuQiuClick() {}
  static void HomeQuickStartClick() {}
  static void HomeSocialClick() {}
  static void HomeEventsClick() {}
  static void MoreSecurityClick() {}
  static void MoreSettingClick() {}
  static void MoreRulesClick() {}
  static void MoreGameModeClick() {}
  static void SettingFaqClick() {}
  static void SocialAddFriendClick() {}
  static void SocialSpectateClick() {}
  static void SocialInviteFriendClick() {}
  static void EventsDailyrewardView() {}
  static void EventsDailyrewardClick() {}
  static void InsuranceClick() {}
  static void SecurityBindFacebook() {}
  static void SecurityBindCellphone() {}
  // An attribution or analytics event by name: written to the log, sent nowhere.
  static void TrackEvent(const std::string& name);
};

class InitializeVantServices : public engine::MonoBehaviour {
 public:
  std::string environment = "production";
  void Awake() override { StartServices(); }
  // Starts the services without blocking the frame loop; a failure is ignored.
  void StartServices();

 private:
  engine::Coroutine Initialize();
};

class CrashlyticsTester : public engine::MonoBehaviour {
 public:
  static constexpr int kInterval = 60;
  static constexpr const char* kMessage = "test exception please ignore";
  void Start() override { counter = 0; }
  void Update() override { CountDown(); }
  // Throws every kInterval + 1 frames, the first frame included.
  void CountDown();
  int counter = 0;
};
