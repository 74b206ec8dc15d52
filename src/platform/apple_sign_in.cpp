/*
 * Queues sign-in callbacks and answers them oldest first.
 */
#include "platform/apple_sign_in.h"

namespace platform {

std::vector<AppleSignIn::Callback>& AppleSignIn::Pending() {
  static std::vector<Callback> pending;
  return pending;
}

void AppleSignIn::SignIn(Callback callback) {
  ++calls;
  Pending().push_back(std::move(callback));
}

bool AppleSignIn::Complete(const AppleSignInResult& result) {
  auto& pending = Pending();
  if (pending.empty()) return false;
  // Taken out of the list before it runs, so a callback may call SignIn or Reset without
  // disturbing the list in use.
  Callback cb = std::move(pending.front());
  pending.erase(pending.begin());
  if (cb) cb(result);
  return true;
}

void AppleSignIn::Reset() {
  available = false;
  calls = 0;
  Pending().clear();
}

}  // namespace platform
