/*
 * Engine callbacks become calls on the entry hooks and the event dispatcher, so the services
 * behind them stay out of this code. The frame rate is sampled by a coroutine that stores a text,
 * and the GUI pass draws that text when the configuration asks for it. The pause time is kept from
 * one callback to the next, so that a resume can tell its listeners how long the pause lasted.
 */
#include "companions.h"

#include <any>
#include <vector>

#include "core/app_config.h"
#include "core/format.h"
#include "core/game_event_ctrl.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "entry_hooks.h"

void GameMain::Awake() {
  app::entryHooks.prepareEmoji();
  if (engine::Transform* panel = transform()->Find("UIRoot/ChatPanel"))
    app::entryHooks.addChatPanel(panel->gameObject());
}

void GameMain::OnDestroy() { app::entryHooks.clearEmojiCache(); }

void DontDestory::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void FrameRateManager::Awake() { m_inst = this; }

void FrameRateManager::OnDestroy() {
  // A later instance may have taken the slot in its Awake, so an older one must not clear it.
  if (m_inst == this) m_inst = nullptr;
}

void FrameRateManager::Start() { StartCoroutine(Measure()); }

engine::Coroutine FrameRateManager::Measure() {
  for (;;) {
    co_await engine::NextFrame{};
    const float dt = engine::Time::unscaledDeltaTime();
    // A frame of no length gives 0 instead of a division by zero; 0.02 s gives 50.
    m_fps = dt > 0 ? 1.0f / dt : 0.0f;
    m_text = core::Format("{0:N2}", m_fps);
    co_await engine::WaitForSeconds(0.2f);
  }
}

void FrameRateManager::OnGUI() {
  if (!AppConfig::Instance().isShowFPS) return;
  m_style.fontSize = m_guiFontSize;
  m_style.normal.textColor = m_textColor;
  engine::GUI::Label(engine::Rect(20, 20, 500, 300), m_text, m_style);
}

void GlobalShareLogicMono::OnApplicationPause(bool paused) {
  if (paused) {
    GameEventCtrl::Dispatch(GameEventEnum::GamePause, std::vector<std::any>{0});
    m_PauseTime = TimeHelper::LocalNow();
    return;
  }
  // The cast drops a fraction, so 2.9 seconds would be sent as 2.
  const int seconds = m_PauseTime ? static_cast<int>(TimeHelper::SecondsBetween(*m_PauseTime, TimeHelper::LocalNow())) : 0;
  GameEventCtrl::Dispatch(GameEventEnum::GameResume, std::vector<std::any>{seconds});
  if (WorldManager::Builder) {
    app::entryHooks.sendRefershFlushCurrency();
    app::entryHooks.sendGetServerTimeHttpRequest();
  }
}
