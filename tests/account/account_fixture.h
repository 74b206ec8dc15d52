#pragma once
// A live window manager over packed content holding the account windows, the account service
// scripted on a loopback HTTPS peer with its own RSA key, and the platform stand-ins fresh.
// LoginMsgMgr is a plain instance here; Requests() are the protected requests as the peer
// opened them.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "core/core_wiring.h"
#include "account/account_context.h"
#include "account/force_update_window.h"
#include "account/login_msg_mgr.h"
#include "core/app_config.h"
#include "core/util/helper_context.h"
#include "core/util/time_helper.h"
#include "engine/application.h"
#include "net/net_config.h"
#include "platform/android_bridge.h"
#include "platform/attribution_sdk.h"
#include "platform/facebook_sdk.h"
#include "support/protected_http_peer.h"
#include "ui/framework/window_registry.h"
#include "ui/window_fixture.h"

namespace accounttest {

// Stands in for the FAQ window of the hall's feedback feature.
class FAQWindow : public Trelm::UIFramwork::WindowBase {};

class AccountTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ForceUpdateWindow.prefab");
    account::RegisterAccountWindows();
    Trelm::UIFramwork::WindowRegistry::Register<FAQWindow>();
    Start({uiframeworktest::TemplateSpec("FAQWindow")});
    // The app wires the core hooks at start; so does this fixture, for the version type and device id.
    core::WireCoreServices();
    AppConfig::appCfg.reset();
    AppConfig::Instance();
    core::HelperContext::accountToken = [] { return std::string("acc-token-5521"); };
    platform::AndroidBridge::Reset();
    platform::AttributionSdk::Reset();
    platform::FacebookSdk::Instance().Reset();
    account::AccountContext::Reset();
    account::AccountContext::loginOutSuccess = [this] { ++logoutsCompleted; };
    engine::Application::openedURLs.clear();
    TimeHelper::serverTimeMs = 0;
    NetConfig::serverTimeDiff = 0;
    peer = std::make_unique<testsupport::ProtectedHttpPeer>(dataDir.path());
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    peer.reset();
    account::AccountContext::Reset();
    core::HelperContext::accountToken = [] { return std::string(); };
    AppConfig::appCfg.reset();
  }

  bool Until(const std::function<bool()>& c, std::chrono::milliseconds t = loopback::kAnswerCeiling) {
    return testsupport::FramesUntil([this] { Frame(); }, c, t);
  }
  // Waits for the peer to have had `count` requests and for every answer under way to have
  // been handed on.
  bool Answered(size_t count) {
    return Until([&] { return peer->account->Requests().size() >= count && testsupport::NoRequestInFlight(); });
  }

  Game::Hall::LoginMsgMgr login;
  std::unique_ptr<testsupport::ProtectedHttpPeer> peer;
  int logoutsCompleted = 0;
};

}  // namespace accounttest
