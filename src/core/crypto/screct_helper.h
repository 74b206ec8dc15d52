#pragma once
// The key holder of the encryption library. Its values are settings of the build
// ("ScrectHelper.public_key", "ScrectHelper.chat_key", "ScrectHelper.chat_iv"); an
// unavailable setting reads as an empty text (and is reported by the settings loader).
#include <string>

namespace Dovka::Zenk::Framework::Encrypt {

struct ScrectHelper {
  struct GetStrs {
    // The leading 342 characters of the release servers' public key (not a key by itself).
    static std::string public_key();
    static std::string chat_key();
    static std::string chat_iv();
    static std::string GetPublic() { return public_key(); }
  };
};

}  // namespace Dovka::Zenk::Framework::Encrypt
