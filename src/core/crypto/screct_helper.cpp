#include "core/crypto/screct_helper.h"

#include "core/settings/settings.h"

namespace Dovka::Zenk::Framework::Encrypt {

namespace {
std::string Setting(const char* name) { return core::Settings::Shared()->Get(name).value_or(std::string()); }
}  // namespace

std::string ScrectHelper::GetStrs::public_key() { return Setting("ScrectHelper.public_key"); }
std::string ScrectHelper::GetStrs::chat_key() { return Setting("ScrectHelper.chat_key"); }
std::string ScrectHelper::GetStrs::chat_iv() { return Setting("ScrectHelper.chat_iv"); }

}  // namespace Dovka::Zenk::Framework::Encrypt
