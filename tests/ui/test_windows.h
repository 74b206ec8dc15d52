/*
 * Test windows that append "<Name>.<Step>" strings to one list shared by the whole process, so a
 * test can compare the order in which windows woke, showed, updated, hid and went away. The common
 * base writes its entry before it runs the framework's own step, and the derived classes at most
 * set a flag first or throw. Nothing here empties the list, so entries stay until a caller clears
 * them.
 */
#pragma once
// Window classes of the window tests. Each records its lifecycle steps in a shared journal.
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/framework/window_base.h"

namespace uiwin {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorded : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override {
    Journal().push_back(Name + ".Awake");
    WindowBase::OnAwake();
  }
  void OnShow() override {
    Journal().push_back(Name + ".Show");
    WindowBase::OnShow();
  }
  void OnHide() override {
    Journal().push_back(Name + ".Hide");
    WindowBase::OnHide();
  }
  // Unlike the other steps, this one does not call on to WindowBase.
  void OnUpdate() override { Journal().push_back(Name + ".Update"); }
  void OnDestroy() override {
    Journal().push_back(Name + ".Destroy");
    WindowBase::OnDestroy();
  }
};

class PopA : public Recorded {};
class PopB : public Recorded {};
class PopC : public Recorded {};
class Full : public Recorded {};
class Mid : public Recorded {};
class PassWindow : public Recorded {};
class ForceUpdateWindow : public Recorded {};
class Missing : public Recorded {};
class NoGroup : public Recorded {};
class Stay : public Recorded {
 public:
  void OnAwake() override {
    mKeepOpen = true;
    Recorded::OnAwake();
  }
};
class Still : public Recorded {
 public:
  void OnAwake() override {
    mDisableAnim = true;
    Recorded::OnAwake();
  }
};
class Ticking : public Recorded {
 public:
  void OnAwake() override {
    AllowUpdate = true;
    Recorded::OnAwake();
  }
};
class Broken : public Recorded {
 public:
  // Throws before Recorded::OnAwake runs, so no "Awake" entry is written for this window.
  void OnAwake() override { throw std::runtime_error("Broken cannot start"); }
};

}  // namespace uiwin
