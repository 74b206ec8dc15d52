#pragma once
// The scene object that runs the routines of the file helpers (web or file loads, copies out
// of the streaming assets). It is made on first use and kept across scene loads, so a load
// started by one screen finishes after the next scene is in. Main thread.
#include "core/mono_singleton.h"

class FilesRoutineHost : public MonoSingleton<FilesRoutineHost> {
 public:
  void Init() override;
};
