#pragma once
// What the tables read of the jackpot: whether the purple-shell move animation runs.
class JackpotDataMgr {
 public:
  static inline bool IsShellMovePlayed = false;
};
