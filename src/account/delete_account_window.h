#pragma once
// Account deletion in four pages (agreement, reason, what will be lost, last confirmation) with
// the proof of ownership between the reason and the summary. Opened on the agreement page from
// the game settings and again on the summary page once a proof succeeded. Main thread only.
#include <any>
#include <string>
#include <vector>

#include "account/account_window_parts.h"
#include "ui/framework/window_base.h"

enum class DeleteAccountPage : int { Agreement = 0, Reson = 1, Tips = 2, Sure = 3 };

class DeleteAccountWindowDataComponent : public account::AccountWindowParts {};

class DeleteAccountWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kDeleteLockSeconds = 1.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void ShowPage(int page, int verifyType);
  // The proof chosen by the account's login kind (after the player confirmed the reason).
  void StartProof();
  void OnReasonToggle(engine::Toggle* changed, bool isOn);

  int verifyType() const { return mVerifyType; }
  const std::string& reason() const { return mReason; }
  const std::vector<engine::Toggle*>& reasonToggles() const { return mToggles; }
  DeleteAccountWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void OnVerifyAccountSuccess(const std::any& arg);
  void Continue();
  void Delete();

  engine::Weak<DeleteAccountWindowDataComponent> mData;
  std::vector<engine::Toggle*> mToggles;
  std::string mReason;
  int mVerifyType = 0;
};

namespace account {
// A proof succeeded: the proof screens go and the deletion window opens on its summary page
// with the kind of proof.
void OpenDeletionTips(int verifyType);
}  // namespace account
