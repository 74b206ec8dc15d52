/*
 * Redirects the client's process-wide settings, encryption helper, certificate authority and API
 * base to a loopback service, and undoes that on destruction. Since this state is global, two
 * peers must not be alive at once. The helpers below tell what the service should see in a request
 * and drive frames until answers have arrived.
 */
#include "support/protected_http_peer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/time_helper.h"
#include "engine/net/tls_settings.h"
#include "loopback/test_pki.h"
#include "loopback/test_rsa_key.h"
#include "net/net_config.h"
#include "net/url_define.h"
#include "net/vant_web_request_manager.h"

namespace testsupport {

ProtectedHttpPeer::ProtectedHttpPeer(const std::filesystem::path& scratch, bool withKey) {
  const std::string file = (scratch / "protected_http_settings.json").string();
  loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), file);
  if (!withKey) {
    std::string text;
    {
      // The inner block closes the reader before the same file is opened again for writing.
      std::ifstream in(file);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto j = nlohmann::json::parse(text);
    j["EncryptionHelper"].erase("TestPublicKey");
    // The temporary stream closes at the end of this statement, so the file is complete when it is
    // chosen as the settings below.
    std::ofstream(file) << j.dump(2);
  }
  // Has to come before Init, which is meant to pick up the key from this file.
  core::Settings::UseFile(file);
  EncryptionHelper::Instance().Init(VersionType::TEST);
  engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  // The base is followed directly by a path.
  URLDefine::testApiBase = service.HttpsUrl("");
  // Drops a trailing slash, because the paths appended to the base bring their own and would
  // otherwise give "//".
  if (!URLDefine::testApiBase.empty() && URLDefine::testApiBase.back() == '/') URLDefine::testApiBase.pop_back();
  HttpHead::ResetCache();
  account = loopback::InstallAccountServer(service);
}

ProtectedHttpPeer::~ProtectedHttpPeer() {
  // The settings go back first, so the second Init works from them and not from the test key.
  core::Settings::UseFile("");
  EncryptionHelper::Instance().Init(VersionType::TEST);
  engine::TlsSettings::SetCaBundle("");
  URLDefine::Reset();
  HttpHead::ResetCache();
  NetConfig::serverTimeDiff = 0;
}

loopback::DeviceExpectation ProtectedHttpPeer::Expectation() const {
  AppConfig& cfg = AppConfig::Instance();
  loopback::DeviceExpectation e;
  e.deviceId = cfg.DeviceId;
  e.version = cfg.appVersion;
  e.deviceType = static_cast<std::int32_t>(cfg.DeviceType);
  e.region = static_cast<std::int32_t>(cfg.AppRegion);
  // The client's clock may be a test clock: the peer compares with its own.
  const std::int64_t realNow = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
  // The expected difference is the client's server offset plus how far its clock runs from the
  // real one. With an offset of 250.4 and a clock 5000 ms ahead, that is 250 + 5000 = 5250.
  e.serverTimeDiffMs =
      static_cast<std::int64_t>(std::llround(NetConfig::serverTimeDiff)) + (TimeHelper::GetUtcNowMs() - realNow);
  return e;
}

bool NoRequestInFlight() {
  const VantWebRequestManager* queue = engine::Object::FindObjectOfType<VantWebRequestManager>();
  // Without a queue component there is nothing to wait for, so that counts as idle.
  return !queue || queue->InFlight() == 0;
}

bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    frame();
    // Tested before the deadline, so a condition met by a late last frame still counts, and even a
    // zero timeout runs one frame.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testsupport
