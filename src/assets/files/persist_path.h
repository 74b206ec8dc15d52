#pragma once
// Names of the folders and files the client keeps in the persistent data folder. The plain
// "/NoDelete/..." values are joined to the persistent folder by their users; the others
// already carry it.
#include <string>

#include "engine/application.h"

struct PersistPathFolder {
  // Data kept across updates: the Ludo mute list and the game result logs.
  static constexpr const char* NoDelete = "/NoDelete/";
  static constexpr const char* Updates = "/NoDelete/Updates/";
  // Head pictures.
  static std::string Heads() { return engine::Application::persistentDataPath + "/Heads/"; }
  // Pictures of the rewards window.
  static std::string Pic() { return engine::Application::persistentDataPath + "/Pic/"; }
};

struct PersistPathFile {
  static std::string Updates() { return engine::Application::persistentDataPath + PersistPathFolder::Updates; }
  static constexpr const char* Mutes = "mutes.txt";
  static constexpr const char* Result = "Result.txt";
  // Reserved names; nothing reads or writes them.
  static constexpr const char* Device = "device.txt";
  static constexpr const char* GameCache = "gameCache.txt";
  static constexpr const char* R = "R.txt";
  static constexpr const char* SkinConfigTest = "skinConfigTest.txt";
  static constexpr const char* SkinConfigRelease = "skinConfigRelease.txt";
  static constexpr const char* SentiWords = "sentiWords.txt";
};
