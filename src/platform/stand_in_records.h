#pragma once
// What the stand-ins keep of the calls made on them. In the client a record holds only its
// newest kRecordLimit entries, and a secret value (a token, a signature, a key, a page script
// that may carry the player's token) only as its length. A test that reads the values asks for
// them with KeepSecretValues(true) and puts the default back afterwards.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

inline constexpr size_t kRecordLimit = 300;

// False by default. Any thread.
bool SecretValuesKept();
void KeepSecretValues(bool keep);

// The value itself while secret values are kept, else "<secret: N chars>".
std::string SecretForRecord(const std::string& value);

// Drops the oldest entries past kRecordLimit.
template <class T>
void KeepNewest(std::vector<T>& record) {
  if (record.size() > kRecordLimit) record.erase(record.begin(), record.end() - kRecordLimit);
}

}  // namespace platform
