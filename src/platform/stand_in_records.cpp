/*
 * Holds one process-wide atomic switch that decides whether secrets are recorded in full.
 */
#include "platform/stand_in_records.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> gKeepSecrets{false};
}  // namespace

bool SecretValuesKept() { return gKeepSecrets.load(); }
void KeepSecretValues(bool keep) { gKeepSecrets.store(keep); }

std::string SecretForRecord(const std::string& value) {
  if (SecretValuesKept()) return value;
  // The length counts bytes: "abc" becomes "<secret: 3 chars>".
  return "<secret: " + std::to_string(value.size()) + " chars>";
}

}  // namespace platform
