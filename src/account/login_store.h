#pragma once
// The two remembered sign-in values that carry secrets: the remembered phone accounts with
// their passwords ("localAccountList") and the last accepted login answer with its access
// token ("lastLoginAccountData"). They live only in the device's protected storage, under
// those names. A value an older client left in the clear preferences under the same name is
// read once, stored again encrypted, and then deleted from the preferences; the clear copy goes
// only after the encrypted one is written, so no value is lost. Main thread only.
#include <string>

namespace account {

struct LoginStore {
  static constexpr const char* kLocalAccountList = "localAccountList";
  static constexpr const char* kLastLoginAccountData = "lastLoginAccountData";

  // The value, or "" when there is none.
  static std::string Get(const std::string& name);
  static void Set(const std::string& name, const std::string& value);
  // Deletes the value (both copies); the logout deletes the saved answer this way.
  static void Delete(const std::string& name);
};

}  // namespace account
