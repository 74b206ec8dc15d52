#pragma once
// The red-dot sources of the features: friends, chat, mail and feedback; ranks; events,
// activities and the seven-day event; shop, skins, account and the placeholders that never
// show. They read the feature managers through RedDotData and the marks through RedDotKeys.
#include <cstdint>
#include <string>

#include "ui/reddot/red_dot_base.h"

// ---- friends, chat, mail, feedback ----

// Friend requests whose requester is not in the saved "seen" list.
class RedDot_Request : public RedDotBase {
 public:
  int32_t requestCount = 0;
  bool IsShowRedDot(const RedDotArgs& args) override;
  // Counted afresh: a badge whose earlier kind already shows never asks this kind's state.
  int32_t GetRedDotCount(const RedDotArgs& args) override;

 private:
  // Worked out once per refresh: every badge of the refresh would read and sort the same
  // saved list.
  int32_t CountUnseen();
  uint64_t countedIn_ = 0;  // the refresh whose count requestCount holds
};

// Never shows by itself; counts 1 while the recent-players mark is set.
class RedDot_Social : public RedDotBase {
 public:
  int32_t socialCount = 0;
  bool IsShowRedDot(const RedDotArgs& args) override;
  int32_t GetRedDotCount(const RedDotArgs& args) override;
};

class RedDot_Recent : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

// "Recent_Dot_" + the user id; none before sign-in.
std::string GetRecentDotKey();
// The recent-players mark is set (2).
bool RecentMarkSet();

class RedDot_PrivateChat : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

// The world chat tabs: the flag the window passes as the second value.
class RedDot_WorldChatTextMsg : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_WorldChatInvaterMsg : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

class RedDot_Mail : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
  // Recounts the local mails first, replacing a number the server announced.
  int32_t GetRedDotCount(const RedDotArgs& args) override;
};

class RedDot_FeedBackUnReadMsg : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

// ---- ranks ----

class RedDot_NewStartRank : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_ExpRank : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_RankGlobalReward : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

// ---- events, activities, seven-day event ----

class RedDot_Activity : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
  int32_t GetRedDotCount(const RedDotArgs& args) override;
};
// Keyed on the item's tag: the event type id.
class RedDot_EventLocalBase : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
// Keyed on the item's tag: the web event's id.
class RedDot_EventHtmlBase : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
// Keyed on the item's tag: the 0-based day index.
class RedDot_SevenDayBase : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};

// ---- shop, skins, account, placeholders ----

class RedDot_DiscountPack : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_HallSkin : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_AccountSecurity : public RedDotBase {
 public:
  bool IsShowRedDot(const RedDotArgs& args) override;
};
class RedDot_LevelTask : public RedDotBase {};
class RedDot_ArrivalTask : public RedDotBase {};
class RedDot_ThemeChange : public RedDotBase {};
class RedDot_VipSub : public RedDotBase {};
class RedDot_HeadFinger : public RedDotBase {};
class RedDot_HeadGuide : public RedDot_HeadFinger {};
