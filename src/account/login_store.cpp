/*
 * Looks after each named value across two places, the protected storage and the clear preferences.
 * Get moves a leftover clear copy over before it reads; Set and Delete change the protected copy
 * first and then drop the clear one.
 */
#include "account/login_store.h"

#include "core/log/debuger.h"
#include "engine/player_prefs.h"
#include "platform/protected_storage.h"

namespace account {

namespace {

// Moves a clear copy into the protected storage. A protected value already there is newer
// than any clear one and wins.
void Migrate(const std::string& name) {
  if (!engine::PlayerPrefs::HasKey(name)) return;
  platform::ProtectedStorage& store = platform::ProtectedStorage::Shared();
  if (!store.Has(name)) {
    if (!store.Set(name, engine::PlayerPrefs::GetString(name))) {
      Debuger::Error("{0}: the clear value could not be stored protected; it is kept as it is", name);
      return;
    }
  }
  // Also reached when a protected value already existed; the clear copy is then dropped unread.
  engine::PlayerPrefs::DeleteKey(name);
  engine::PlayerPrefs::Save();
  Debuger::Log("{0}: the clear value was moved to the protected storage", name);
}

}  // namespace

std::string LoginStore::Get(const std::string& name) {
  Migrate(name);
  return platform::ProtectedStorage::Shared().Get(name).value_or("");
}

void LoginStore::Set(const std::string& name, const std::string& value) {
  // A failed write returns early, so a clear copy stays in place.
  if (!platform::ProtectedStorage::Shared().Set(name, value)) return;
  if (engine::PlayerPrefs::HasKey(name)) {
    engine::PlayerPrefs::DeleteKey(name);
    engine::PlayerPrefs::Save();
  }
}

void LoginStore::Delete(const std::string& name) {
  platform::ProtectedStorage::Shared().Delete(name);
  // A clear copy left behind would be migrated by the next Get and bring the deleted value back.
  if (engine::PlayerPrefs::HasKey(name)) {
    engine::PlayerPrefs::DeleteKey(name);
    engine::PlayerPrefs::Save();
  }
}

}  // namespace account
