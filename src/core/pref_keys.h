#pragma once
// The keys under which features keep values in the saved preferences, and the stored flag
// texts. Keys that belong to one player are joined with the player's id in decimal without
// a separator ("LEVELDATA_" + "1001").

struct PPDefine {
  static constexpr const char* True = "true";
  static constexpr const char* False = "false";

  static constexpr const char* UserVoiceDown = "UserVoiceDown";
  static constexpr const char* b_isInGameRoomkey = "b_isInGameRoomkey";
  static constexpr const char* UserVoiceForbid = "UserVoiceForbid";
  static constexpr const char* UserPhotoForbid = "UserPhotoForbid";
  static constexpr const char* FirstMicroDeny = "FirstMicroDeny";
  static constexpr const char* PermissionPostNotifications = "Permission_POST_NOTIFICATIONS";
  static constexpr const char* hdSettting = "hdSettting";
  static constexpr const char* gameChatOff = "gameChatOff";
  static constexpr const char* FriendRequest = "FriendRequest";
  static constexpr const char* SqliteVersion = "SqliteVersion";
  static constexpr const char* OpenDanmu = "OpenDanmu";
};

struct PlayerPrefsTAG {
  static constexpr const char* Yes = "Yes";
  static constexpr const char* No = "No";

  // Login, sign-up and start window.
  static constexpr const char* lastLoginAccount = "lastLoginAccount";
  static constexpr const char* lasetLoginType = "lasetLoginType";
  static constexpr const char* lasetLoginCountry = "lasetLoginCountry";
  static constexpr const char* lastLoginAccountData = "lastLoginAccountData";
  static constexpr const char* localAccountList = "localAccountList";
  static constexpr const char* LastInputPhone = "LastInputPhone";
  static constexpr const char* IsSaveLoginPass = "IsSaveLoginPass";
  static constexpr const char* privacyState = "privacyState";
  static constexpr const char* IsForeverHideGuestButton = "IsForeverHideGuestButton";
  static constexpr const char* MobileLoginTips = "MobileLoginTips";
  static constexpr const char* FaceBookLoginTips = "FaceBookLoginTips";
  static constexpr const char* AppleLoginTips = "AppleLoginTips";
  // Account security.
  static constexpr const char* isBindFaceBook = "isBindFaceBook";
  static constexpr const char* isBindApple = "isBindApple";
  static constexpr const char* isBindMobile = "isBindMobile";
  // Match data and re-entry of the last game.
  static constexpr const char* lastGameInfo = "lastGameInfo";
  static constexpr const char* LastGameTaskInfo = "LastGameTaskInfo";
  // The hall world's mute list.
  static constexpr const char* muteUserid = "muteUserid";
  // Level-up facade, + user id.
  static constexpr const char* LEVELDATA_ = "LEVELDATA_";
  // Hall pop-ups and counters.
  static constexpr const char* lastPopActivityTime = "lastPopActivityTime";
  static constexpr const char* OperationsInfo = "OperationsInfo";
  static constexpr const char* LastPopDiscountTime = "LastPopDiscountTime";
  static constexpr const char* NewUserTimeInfo = "NewUserTimeInfo";
  static constexpr const char* NewUserGameCount = "NewUserGameCount";
  static constexpr const char* SegmentOpened = "SegmentOpened";
  // Events, season pass and their red dots.
  static constexpr const char* SevenTaskRedPoint = "SevenTaskRedPoint";
  static constexpr const char* SevenRewardRedPoint = "SevenRewardRedPoint";
  static constexpr const char* EventGameTaskRedPoint = "EventGameTaskRedPoint";
  static constexpr const char* EventHtmlRedPoint = "EventHtmlRedPoint";
  static constexpr const char* DrawNewLastView = "DrawNewLastView";
  static constexpr const char* PassLastView = "PassLastView";
  static constexpr const char* PassOpened = "PassOpened";
  static constexpr const char* IsDiscountPackOpened = "IsDiscountPackOpened";
  // Friends: the recent-players mark, + user id (2 means set).
  static constexpr const char* Recent_Dot_ = "Recent_Dot_";
  // Mail.
  static constexpr const char* MailsData = "MailsData";
  // Push token.
  static constexpr const char* FireBaseToken = "FireBaseToken";
  // Ranks and their red dots.
  static constexpr const char* GlobalRankList = "GlobalRankList";
  static constexpr const char* NewStartRankList = "NewStartRankList";
  static constexpr const char* ExpRankList = "ExpRankList";
  static constexpr const char* IsOpeningExpRankReward = "IsOpeningExpRankReward";
  static constexpr const char* IsOpeningGlobalRankReward = "IsOpeningGlobalRankReward";
  // Domino free mode.
  static constexpr const char* DominoFreeTaskBubblePlayed = "DominoFreeTaskBubblePlayed";
  static constexpr const char* DominoFreeTaskBarPlayed = "DominoFreeTaskBarPlayed";
  static constexpr const char* DominoFreeModePlayed = "DominoFreeModePlayed";
  // Skins and the exchange shop.
  static constexpr const char* ExChangeStore = "ExChangeStore";
  // Game operations.
  static constexpr const char* OperationGameOpen = "OperationGameOpen";
  // World chat.
  static constexpr const char* MuteWorldChatMsg = "MuteWorldChatMsg";
  // Store country code for the region.
  static constexpr const char* ISOCodeKey = "ISOCodeKey";
};
