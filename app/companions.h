#pragma once
// Small components of the first scene beside the entry object: the emoji chat panel's host,
// an object kept across scene loads, the frame-rate overlay and the pause/resume broadcast.
#include <optional>
#include <string>

#include "core/util/date_time.h"
#include "engine/component.h"
#include "engine/coroutine.h"
#include "engine/gui.h"
#include "engine/math.h"

class GameMain : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnDestroy() override;
};

class DontDestory : public engine::MonoBehaviour {
 public:
  void Awake() override;
};

class FrameRateManager : public engine::MonoBehaviour {
 public:
  static inline FrameRateManager* m_inst = nullptr;
  engine::Color m_textColor = engine::Color(1, 1, 1, 1);
  int m_guiFontSize = 50;

  void Awake() override;
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

  const std::string& text() const { return m_text; }
  float fps() const { return m_fps; }

 private:
  engine::Coroutine Measure();
  std::string m_text;
  engine::GUIStyle m_style;
  float m_fps = 0;
};

class GlobalShareLogicMono : public engine::MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override;

 private:
  // Unset until the first pause; a resume without one carries 0 seconds.
  std::optional<core::DateTime> m_PauseTime;
};
