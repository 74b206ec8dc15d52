#pragma once
// The call record shared by the two voice SDK stand-ins. Both write into one ordered list, so
// a test can see that one SDK left its room before the other entered. Tokens and signatures
// are kept here for assertions only; nothing here writes to the log.
#include <string>
#include <vector>

namespace platform {

struct VoiceSdkCall {
  std::string sdk;                // "channel" or "room"
  std::string method;
  std::vector<std::string> args;  // each argument as text

  std::string Text() const;       // "method(a,b,c)"
};

class VoiceSdkCalls {
 public:
  static void Add(std::string sdk, std::string method, std::vector<std::string> args = {});
  static const std::vector<VoiceSdkCall>& All();
  // "sdk.method(args)" of every call in order, optionally of one SDK only.
  static std::vector<std::string> Texts(const std::string& sdk = {});
  static void Clear();
};

}  // namespace platform
