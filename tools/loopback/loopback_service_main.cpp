// The loopback service as a program of its own, for running the client against it by hand
// or from scripts. Serves the built-in script of the game servers (the client's main job: a
// guest who signs in a second time finds a Domino hand running; private chat on a chat server
// of its own) unless told not to, prints one JSON line with its ports, the test authority's
// file and its RSA public key, then serves until interrupted. On the way out it writes to the
// standard error what the chat server saw: each chat sign-in (the user, whether it carried the
// token the hall gave out) and every packet that did not read.
//
//   loopback_service [--no-script] [--settings FILE] [--ca-out FILE] [--json PATH=FILE]...
//                    [--account-settings FILE]
//     --no-script      the bare service, without the built-in game servers
//     --settings FILE  the client settings file the hall token, the salts and the chat key
//                      and IV are read from
//                      (default: the one the client would find)
//     --ca-out FILE    also copy the test authority's certificate to FILE
//     --json PATH=FILE answer GET PATH with the contents of FILE as JSON
//     --account-settings FILE
//                      answer the account service's paths (protected requests) and write a
//                      client settings file holding the matching test public key to FILE
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/settings/settings.h"
#include "engine/resources/resources.h"
#include "loopback/game_servers_account.h"
#include "loopback/game_servers_builtin.h"
#include "loopback/loopback_service.h"
#include "loopback/test_pki.h"

namespace {

int Usage() {
  std::cerr << "usage: loopback_service [--no-script] [--settings FILE] [--ca-out FILE] [--json PATH=FILE]... "
               "[--account-settings FILE]\n";
  return 2;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The chat server's record, without the token itself.
void ReportChat(loopback::BuiltinScript& builtin) {
  loopback::ChatServer& chat = *builtin.chat();
  const auto auths = chat.Auths();
  const auto connections = chat.AuthConnections();
  for (size_t i = 0; i < auths.size(); ++i)
    std::cerr << "loopback_service: chat sign-in on connection " << (i < connections.size() ? connections[i] : 0)
              << ": user " << auths[i].uid() << ", "
              << (auths[i].token() == builtin.ChatToken() ? "the hall's chat token" : "a token the hall did not give")
              << "\n";
  for (const auto& p : chat.Problems()) std::cerr << "loopback_service: chat problem: " << p << "\n";
  std::cerr << "loopback_service: chat heartbeats: " << chat.Beats() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts

  std::string caOut, accountSettings, settingsFile;
  bool script = true;
  std::vector<std::pair<std::string, std::string>> json;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--no-script") {
      script = false;
    } else if (arg == "--settings" && i + 1 < argc) {
      settingsFile = argv[++i];
    } else if (arg == "--ca-out" && i + 1 < argc) {
      caOut = argv[++i];
    } else if (arg == "--account-settings" && i + 1 < argc) {
      accountSettings = argv[++i];
    } else if (arg == "--json" && i + 1 < argc) {
      std::string mapping = argv[++i];
      auto eq = mapping.find('=');
      if (eq == std::string::npos || eq == 0) return Usage();
      json.emplace_back(mapping.substr(0, eq), mapping.substr(eq + 1));
    } else {
      return Usage();
    }
  }

  loopback::LoopbackService service;
  for (const auto& [path, file] : json) {
    if (!std::filesystem::exists(file)) {
      std::cerr << "loopback_service: no file " << file << "\n";
      return 1;
    }
    service.SetJson(path, ReadFile(file));
  }
  std::unique_ptr<loopback::BuiltinScript> builtin;
  if (script) {
    if (!settingsFile.empty() && !std::filesystem::exists(settingsFile)) {
      std::cerr << "loopback_service: no settings file " << settingsFile << "\n";
      return 1;
    }
    loopback::BuiltinScriptOptions options;
    options.packagedFolder = engine::Resources::DefaultPackagedFolder();
    options.settingsFile = settingsFile;
    options.returningGuestPlaysAHand = true;
    options.privateChat = true;
    builtin = std::make_unique<loopback::BuiltinScript>(service, options);
  }
  std::shared_ptr<loopback::AccountServer> account;
  if (!accountSettings.empty()) {
    account = loopback::InstallAccountServer(service);
    loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), accountSettings);
  }
  const auto& pki = loopback::TestPki::Shared();
  std::string caFile = pki.caFile().string();
  if (!caOut.empty()) {
    std::ofstream(caOut) << pki.caPem();
    caFile = caOut;
  }
  std::printf("{\"host\":\"127.0.0.1\",\"http\":%u,\"https\":%u,\"ws\":%u,\"wss\":%u,\"ca\":\"%s\","
              "\"rsaPublicKey\":\"%s\"}\n",
              service.httpPort(), service.httpsPort(), service.wsPort(), service.wssPort(), caFile.c_str(),
              loopback::TestRsaKey::Shared().publicKeyBase64().c_str());
  std::fflush(stdout);

  int sig = 0;
  sigwait(&signals, &sig);
  if (builtin && builtin->chat()) ReportChat(*builtin);
  return 0;
}
