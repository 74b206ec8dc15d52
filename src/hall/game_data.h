#pragma once
// The table data shared by the three table games: so far only the in-room chat ban that the
// table chat senders check. One instance for the process. Main thread.
class GameData {
 public:
  static GameData& Instance() {
    static GameData instance;
    return instance;
  }
  // The user is banned from in-room chat.
  bool isBanTalk = false;
};
