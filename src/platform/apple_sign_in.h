#pragma once
// Our own stand-in for the Apple sign-in component: whether Apple sign-in is available on the
// device, and a sign-in whose answer carries the user id, the identity token, the display name,
// the credential state and an error text (empty on success). Nothing leaves the process: the
// availability is set and each pending sign-in is answered by whoever drives the stand-in
// (tests, a developer build), oldest first, on the main thread. Calls are recorded; tokens are
// never recorded.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AppleSignInResult {
  std::string userId;
  std::string identityToken;
  std::string displayName;
  // The credential state as the component names it ("Authorized", "Revoked", "NotFound").
  std::string credentialState;
  std::string error;
};

class AppleSignIn {
 public:
  using Callback = std::function<void(const AppleSignInResult& result)>;

  static bool IsAvailable() { return available; }
  static void SignIn(Callback callback);

  // ---- the script ----
  static inline bool available = false;
  static size_t pendingSignIns() { return Pending().size(); }
  static size_t signInCalls() { return calls; }
  // Answers the oldest pending sign-in; false when none waits.
  static bool Complete(const AppleSignInResult& result);
  static void Reset();

 private:
  static std::vector<Callback>& Pending();
  static inline size_t calls = 0;
};

}  // namespace platform
