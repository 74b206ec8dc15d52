/*
 * One process-wide list receives the calls of both SDKs, so their relative order survives. It is
 * trimmed after each addition, so references to its entries must not be held across Add.
 */
#include "platform/voice_sdk_calls.h"

#include "platform/stand_in_records.h"

namespace platform {

namespace {
std::vector<VoiceSdkCall>& Store() {
  static std::vector<VoiceSdkCall> calls;
  return calls;
}
}  // namespace

std::string VoiceSdkCall::Text() const {
  std::string out = method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ",";
    out += args[i];
  }
  return out + ")";
}

void VoiceSdkCalls::Add(std::string sdk, std::string method, std::vector<std::string> args) {
  Store().push_back({std::move(sdk), std::move(method), std::move(args)});
  KeepNewest(Store());
}

const std::vector<VoiceSdkCall>& VoiceSdkCalls::All() { return Store(); }

std::vector<std::string> VoiceSdkCalls::Texts(const std::string& sdk) {
  std::vector<std::string> out;
  for (const auto& c : Store()) {
    // An empty name selects both SDKs and adds the prefix: "room.ExitRoom()" instead of
    // "ExitRoom()".
    if (!sdk.empty() && c.sdk != sdk) continue;
    out.push_back(sdk.empty() ? c.sdk + "." + c.Text() : c.Text());
  }
  return out;
}

void VoiceSdkCalls::Clear() { Store().clear(); }

}  // namespace platform
