/*
 * Holds the four command sets as constant tables and answers lookups by number: which row a
 * command has, what it is called and, for hall commands, which frame type carries it. Commands
 * picks the table, FindCommand searches it, and the name and frame-type functions build on
 * FindCommand. A number means something only together with its set, since the sets reuse the same
 * numbers. The search is binary, so every table has to stay sorted by ascending value. The tables
 * are compile-time constants that nothing changes, so spans and row pointers into them stay valid
 * for the whole run.
 */
#include "net/protocol/commands.h"

#include <algorithm>

namespace protocol {
namespace {

using std::nullopt;

// Each row gives the number, the name, the frame type, the request message and the response or
// push message; an empty string means no message is listed for that direction. This set mixes
// frame types, so a row's type can't be told from its set or its neighbours: 21002 goes in a
// hallMsg frame, 21003 in a dominoMsg one, and 10, 250 and 251 have types of their own. Rows with
// nullopt list no messages either, but the reverse does not hold: 21307 and 21311 have a frame
// type and no message. A new row must go in at its sorted place.
constexpr CommandInfo kHall[] = {
    {0, "Heart", nullopt, "", ""},
    {1, "PlayerSet", SocketMsgType::hallMsg, "KorvelDomino.Hall.PlayerInfoSetRequest", "KorvelDomino.Hall.PlayerInfoSetResponse"},
    {2, "PlayerSetAll", SocketMsgType::hallMsg, "KorvelDomino.Hall.PlayerInfoSetAllReq", "KorvelDomino.Hall.PlayerInfoSetAllRsp"},
    {10, "Login", SocketMsgType::login, "KorvelDomino.Hall.LoginRequest", "KorvelDomino.Hall.LoginResponse"},
    {11, "WinrateList", SocketMsgType::hallMsg, "KorvelDomino.Hall.WinRateListRequest", "KorvelDomino.Hall.WinRateListResponse"},
    {12, "GoodsList", SocketMsgType::hallMsg, "KorvelDomino.Hall.GoodsListRequest", "KorvelDomino.Hall.GoodsListResponse"},
    {13, "NewGuideComplete", SocketMsgType::hallMsg, "KorvelDomino.Hall.NewGuideCompleteReq", ""},
    {20, "MailList", nullopt, "", ""},
    {30, "FlushCurrency", SocketMsgType::hallMsg, "KorvelDomino.Hall.FlushCurrencyRequest", "KorvelDomino.Hall.FlushCurrencyResponse"},
    {31, "BankruptProtect", SocketMsgType::hallMsg, "KorvelDomino.Hall.BankruptProtectRequest", "KorvelDomino.Hall.BankruptProtectResponse"},
    {32, "BankruptProtectInfoPub", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.BankruptProtectInfoPub"},
    {40, "FriendList", SocketMsgType::hallMsg, "KorvelDomino.Friend.FriendListRequest", "KorvelDomino.Friend.FriendListResponse"},
    {41, "FriendAdd", SocketMsgType::hallMsg, "KorvelDomino.Friend.AddFriendRequest", "KorvelDomino.Friend.AddFriendResponse"},
    {42, "FriendDel", SocketMsgType::hallMsg, "KorvelDomino.Friend.DelFriendRequest", "KorvelDomino.Friend.DelFriendResponse"},
    {43, "FriendAddMsg", SocketMsgType::hallMsg, "KorvelDomino.Friend.AddFriendMsgRequest", "KorvelDomino.Friend.AddFriendMsgResponse"},
    {44, "FriendReject", SocketMsgType::hallMsg, "KorvelDomino.Friend.RejectFriendRequest", "KorvelDomino.Friend.RejectFriendResponse"},
    {45, "FriendAddmsgList", SocketMsgType::hallMsg, "KorvelDomino.Friend.FriendAddListRequest", "KorvelDomino.Friend.FriendAddListResponse"},
    {46, "FriendAddMsgsts", nullopt, "", ""},
    {47, "FriendAddMsgstsr", nullopt, "", ""},
    {48, "PlayerRecent", SocketMsgType::hallMsg, "KorvelDomino.Friend.PlayerRecentRequest", "KorvelDomino.Friend.PlayerRecentResponse"},
    {50, "TaskList", nullopt, "", ""},
    {51, "TaskGetreward", nullopt, "", ""},
    {61, "GoodsPay", nullopt, "", ""},
    {71, "CheckOwed", nullopt, "", ""},
    {80, "StartGame", nullopt, "", ""},
    {81, "InviteGame", nullopt, "", ""},
    {82, "JoinGame", nullopt, "", ""},
    {83, "MatchGame", SocketMsgType::hallMsg, "KorvelDomino.Hall.MatchGameRequest", "KorvelDomino.Hall.MatchGameResponse"},
    {84, "MatchCancel", SocketMsgType::hallMsg, "KorvelDomino.Hall.MatchGameCancelRequest", "KorvelDomino.Hall.MatchGameCancelResponse"},
    {85, "MatchGameInfo", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MatchGameInfoResponse"},
    {86, "MatchGameStart", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MatchGameStartResponse"},
    {87, "MatchInfoPub", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MatchInfoPub"},
    {92, "MatchExit", nullopt, "", ""},
    {93, "MatchWatch", SocketMsgType::hallMsg, "KorvelDomino.Hall.WatchGameRequest", "KorvelDomino.Hall.WatchGameResponse"},
    {95, "MatchRegame", nullopt, "", ""},
    {97, "MatchGetGameServer", SocketMsgType::hallMsg, "KorvelDomino.Hall.GetGameServerReq", "KorvelDomino.Hall.GetGameServerRsp"},
    {100, "SignList", nullopt, "", ""},
    {101, "Sign", nullopt, "", ""},
    {102, "OlTaskList", nullopt, "", ""},
    {103, "OlTaskGetreward", nullopt, "", ""},
    {104, "OlTaskTime", nullopt, "", ""},
    {107, "OfficialId", nullopt, "", ""},
    {125, "SystemMsg", nullopt, "", ""},
    {126, "OutGame", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.OutGameResponse"},
    {200, "MarqueeMessage", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MarqueeMessageChangePub"},
    {201, "MarqueeMessageChange", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MarqueeMessagePub"},
    {210, "MailReceivedPub", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.MailReceivedPub"},
    {220, "ImToken", SocketMsgType::hallMsg, "KorvelDomino.IMAgent.IMTokenReq", "KorvelDomino.IMAgent.IMTokenRsp"},
    {221, "ImSendMsg", SocketMsgType::hallMsg, "KorvelDomino.IMAgent.IMSendMsgReq", "KorvelDomino.IMAgent.IMSendMsgRsp"},
    {240, "FindCustomerService", SocketMsgType::hallMsg, "KorvelDomino.Hall.FindCustomerServiceReq", "KorvelDomino.Hall.FindCustomerServiceRsp"},
    {250, "WorldChat", SocketMsgType::ChatMsg, "KorvelDomino.Chat.ChatSendReq", "KorvelDomino.Chat.ChatSendRsp"},
    {251, "WorldChatJoin", SocketMsgType::ChatJoin, "KorvelDomino.Chat.ChatJoinReq", "KorvelDomino.Chat.ChatJoinRsp"},
    {252, "WorldChatPub", SocketMsgType::hallMsg, "", "KorvelDomino.Chat.ChatSendPub"},
    {20000, "GameEnterRoom", SocketMsgType::gameMsg, "KorvelDomino.Config.RoomEnterReq", ""},
    {20001, "UpdateCurrencyPub", SocketMsgType::gameMsg, "", "KorvelDomino.Config.UpdateCurrencyPub"},
    {20002, "GameFlushCurrency", SocketMsgType::gameMsg, "KorvelDomino.Config.FlushCurrencyReq", "KorvelDomino.Config.FlushCurrencyPub"},
    {21000, "GameTaskFreeGradeStatusPub", SocketMsgType::hallMsg, "", "KorvelDomino.Task.GameTaskFreeGradeStatusPub"},
    {21001, "FindGameTask", SocketMsgType::hallMsg, "KorvelDomino.Task.FindGameTaskReq", "KorvelDomino.Task.FindGameTaskRsp"},
    {21002, "ChooseGameTask", SocketMsgType::hallMsg, "KorvelDomino.Task.ChooseGameTaskReq", "KorvelDomino.Task.ChooseGameTaskRsp"},
    {21003, "GameTaskDetailPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Task.GameTaskDetailPub"},
    {21004, "PromoteGameTaskProgressPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Task.PromoteGameTaskProgressPub"},
    {21005, "CompleteGameTaskPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Task.CompleteGameTaskPub"},
    {21006, "ReceiveGameTaskRewardPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Task.ReceiveGameTaskRewardPub"},
    {21007, "ReselectGameTask", SocketMsgType::dominoMsg, "KorvelDomino.Task.ReselectGameTaskReq", "KorvelDomino.Task.ReselectGameTaskRsp"},
    {21008, "SystemReselectGameTaskPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Task.SystemReselectGameTaskPub"},
    {21100, "GamePurpleshellInitPub", nullopt, "", ""},
    {21101, "GamePurpleshellUpdatePub", nullopt, "", ""},
    {21102, "GamePurpleshellTaskRewardPub", nullopt, "", ""},
    {21103, "GamePurpleshellJackpotRewardPub", nullopt, "", ""},
    {21150, "GameRpInitPub", SocketMsgType::hallMsg, "", "KorvelDomino.Jackpot.PurpleShellTaskPub"},
    {21151, "GameRpUpdatePub", SocketMsgType::hallMsg, "", "KorvelDomino.Jackpot.PurpleShellTaskPub"},
    {21152, "GameRpTaskRewardPub", SocketMsgType::hallMsg, "", "KorvelDomino.Jackpot.PurpleShellTaskRewardPub"},
    {21153, "GameRpJackpotRewardPub", SocketMsgType::hallMsg, "", "KorvelDomino.Jackpot.PurpleShellJackpotPub"},
    {21200, "PaySuccessToastPub", SocketMsgType::hallMsg, "", "KorvelDomino.Hall.PaySuccessToastPub"},
    {21300, "FriendRoomConfig", SocketMsgType::hallMsg, "KorvelDomino.FriendRoom.FriendRoomConfigReq", "KorvelDomino.FriendRoom.FriendRoomConfigRsp"},
    {21301, "FriendRoomCreate", SocketMsgType::hallMsg, "KorvelDomino.FriendRoom.FriendRoomCreateReq", "KorvelDomino.FriendRoom.FriendRoomCreateRsp"},
    {21302, "FriendRoomJoin", SocketMsgType::hallMsg, "KorvelDomino.FriendRoom.FriendRoomJoinReq", "KorvelDomino.FriendRoom.FriendRoomJoinRsp"},
    {21303, "FriendRoomEnter", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.FriendRoomEnterRsp"},
    {21304, "FriendRoomFindInviteFriendInfo", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.FindInviteFriendInfoReq", "KorvelDomino.FriendRoom.FindInviteFriendInfoRsp"},
    {21305, "FriendRoomInviteFriend", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.InviteFriendReq", "KorvelDomino.FriendRoom.InviteFriendRsp"},
    {21306, "FriendRoomKickOutPlayer", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.KickOutPlayerReq", "KorvelDomino.FriendRoom.KickOutPlayerRsp"},
    {21307, "FriendRoomKickOutPlayerPub", SocketMsgType::gameMsg, "", ""},
    {21308, "UpdateFriendRoomInfo", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.UpdateFriendRoomInfoReq", "KorvelDomino.FriendRoom.UpdateFriendRoomInfoRsp"},
    {21309, "UpdateFriendRoomInfoPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.UpdateFriendRoomInfoPub"},
    {21310, "UpdateFriendRoomInfoFeedback", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.UpdateFriendRoomInfoFeedbackReq", "KorvelDomino.FriendRoom.UpdateFriendRoomInfoFeedbackRsp"},
    {21311, "UpdateFriendRoomInfoFeedbackPub", SocketMsgType::gameMsg, "", ""},
    {21312, "PrepareFriendRoomGame", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.PrepareFriendRoomGameReq", "KorvelDomino.FriendRoom.PrepareFriendRoomGameRsp"},
    {21313, "FriendRoomPlayerProgressPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.FriendRoomPlayerProgressPub"},
    {21314, "ConfirmFriendRoomGame", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.ConfirmFriendRoomGameReq", "KorvelDomino.FriendRoom.ConfirmFriendRoomGameRsp"},
    {21315, "FriendRoomProgressPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.FriendRoomProgressPub"},
    {21316, "RefreshFriendRoomEpochCountPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.RefreshFriendRoomEpochCountPub"},
    {21317, "ReceiveFriendRoomBankruptProtectGoldPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.ReceiveFriendRoomBankruptProtectGoldPub"},
    {21318, "ConfirmFriendRoomSettlementPanel", SocketMsgType::gameMsg, "KorvelDomino.FriendRoom.ConfirmFriendRoomSettlementPanelReq", ""},
    {21319, "CloseFriendRoomSettlementPanelPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.CloseFriendRoomSettlementPanelPub"},
    {21320, "FriendRoomPlayerUnderQualificationPub", SocketMsgType::gameMsg, "", "KorvelDomino.FriendRoom.FriendRoomPlayerUnderQualificationPub"},
    {21400, "GameActivityTicketRewardPub", SocketMsgType::hallMsg, "", "KorvelDomino.Activity.TicketRewardPub"},
    {21500, "JoinChampionshipGame", SocketMsgType::hallMsg, "KorvelDomino.ChampionshipGame.JoinChampionshipGameReq", "KorvelDomino.ChampionshipGame.JoinChampionshipGameRsp"},
    {21501, "MatchChampionshipGameCompletePub", SocketMsgType::hallMsg, "", "KorvelDomino.ChampionshipGame.MatchChampionshipGameCompletePub"},
    {21502, "ChampionshipRoomEnter", SocketMsgType::gameMsg, "", "KorvelDomino.ChampionshipGame.ChampionshipRoomEnterRsp"},
    {21503, "ContinueMatchChampionshipGame", SocketMsgType::hallMsg, "KorvelDomino.ChampionshipGame.ContinueMatchChampionshipGameReq", ""},
    {21504, "ContinueMatchChampionshipGamePub", SocketMsgType::gameMsg, "", "KorvelDomino.ChampionshipGame.ContinueMatchChampionshipGamePub"},
    {21505, "ChampionshipEndPub", nullopt, "", ""},
    {21506, "ChampionshipRankPub", SocketMsgType::gameMsg, "", "KorvelDomino.ChampionshipGame.ChampionshipRankPub"},
    {21507, "ChampionshipGameStartPub", SocketMsgType::gameMsg, "", "KorvelDomino.ChampionshipGame.ChampionshipGameStartPub"},
    {21508, "ChampionshipGameFinishPub", SocketMsgType::gameMsg, "", "KorvelDomino.ChampionshipGame.ChampionshipGameFinishPub"},
};

// Every row here travels as dominoMsg. Numbers overlap with the hall table and mean other things
// there: 20 is StandUpKick here and MailList in the hall set. The numbering has gaps, such as 27,
// so a row's position can't be worked out from its number. Message names are full protobuf names
// because a row may point into another package, as 53 does with ChampionshipDominoGame. They are
// plain strings, so the compiler does not notice a misspelt one. Rows 0, 103, 151 and 152 name no
// message in either direction.
constexpr CommandInfo kDomino[] = {
    {0, "CommandGeneral", SocketMsgType::dominoMsg, "", ""},
    {11, "RoomDataPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.RoomDataPub"},
    {12, "RoomStatusPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.RoomStatusPub"},
    {13, "EnterRoom", SocketMsgType::dominoMsg, "KorvelDomino.Domino.EnterRoomReq", "KorvelDomino.Domino.EnterRoomRsp"},
    {14, "FetchRoomInfo", SocketMsgType::dominoMsg, "KorvelDomino.Domino.FetchRoomInfoReq", "KorvelDomino.Domino.FetchRoomInfoRsp"},
    {15, "QuitRoom", SocketMsgType::dominoMsg, "KorvelDomino.Domino.QuitRoomReq", "KorvelDomino.Domino.QuitRoomRsp"},
    {16, "ChangeRoom", SocketMsgType::dominoMsg, "KorvelDomino.Domino.ChangeRoomReq", "KorvelDomino.Domino.ChangeRoomRsp"},
    {17, "StandUp", SocketMsgType::dominoMsg, "KorvelDomino.Domino.StandUpReq", "KorvelDomino.Domino.StandUpRsp"},
    {18, "StandUpQuit", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.StandUpQuitRsp"},
    {19, "StandUpSitDown", SocketMsgType::dominoMsg, "KorvelDomino.Domino.StandUpSitDownReq", "KorvelDomino.Domino.StandUpSitDownRsp"},
    {20, "StandUpKick", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.StandUpKickPub"},
    {21, "SystemStandUp", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.SystemStandUpPub"},
    {22, "RechooseRoom", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.RechooseRoomPub"},
    {23, "SystemKickOut", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.SystemKickOutPub"},
    {24, "IntendQuitRoom", SocketMsgType::dominoMsg, "KorvelDomino.Domino.IntendQuitRoomReq", "KorvelDomino.Domino.IntendQuitRoomRsp"},
    {25, "IntendChangeRoom", SocketMsgType::dominoMsg, "KorvelDomino.Domino.IntendChangeRoomReq", "KorvelDomino.Domino.IntendChangeRoomRsp"},
    {26, "IntendStandUp", SocketMsgType::dominoMsg, "KorvelDomino.Domino.IntendStandUpReq", "KorvelDomino.Domino.IntendStandUpRsp"},
    {28, "SystemChangeRoom", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.SystemChangeRoomPub"},
    {29, "SystemKickOutAroundRoom", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.SystemKickOutAroundRoomPub"},
    {30, "IntendOperate", SocketMsgType::dominoMsg, "KorvelDomino.Domino.IntendOperateReq", "KorvelDomino.Domino.IntendOperateRsp"},
    {31, "RoomDetailPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.RoomDetailPub"},
    {32, "RoomPlayerStatusPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.RoomPlayerStatusPub"},
    {50, "GameOperate", SocketMsgType::dominoMsg, "KorvelDomino.Domino.GameOperateReq", "KorvelDomino.Domino.GameOperateRsp"},
    {51, "GameEvent", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.GameEventPub"},
    {52, "FriendRoomSettlementPanelPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.FriendRoomSettlementPanelPub"},
    {53, "ChampionshipSettlementPanelPub", SocketMsgType::dominoMsg, "", "KorvelDomino.ChampionshipDominoGame.ChampionshipSettlementPanelPub"},
    {100, "PlayerChatAll", SocketMsgType::dominoMsg, "KorvelDomino.Domino.GameRoomPlayerChatToAllReq", ""},
    {101, "PlayerChatAllPub", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.GameRoomPlayerChatToAllPub"},
    {102, "UpdatePlayerCoin", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.UpdateCoinRsp"},
    {103, "UpdatePlayerCoinPub", SocketMsgType::dominoMsg, "", ""},
    {104, "AwardReachUpperLimit", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.AwardReachUpperLimitPub"},
    {150, "GetAgoraToken", SocketMsgType::dominoMsg, "KorvelDomino.Domino.GetAgoraTokenReq", "KorvelDomino.Domino.GetAgoraTokenRsp"},
    {151, "AgoraOperate", SocketMsgType::dominoMsg, "", ""},
    {152, "AgoraOperatePub", SocketMsgType::dominoMsg, "", ""},
    {1000, "ServerNodeMaintenance", SocketMsgType::dominoMsg, "", "KorvelDomino.Domino.ServerNodeMaintenancePub"},
};

// Every row travels as ludoMsg. Rows 70 and 91 name the same message in both columns, because one
// type serves as request and response. Request and response need not share a row: 11 lists only a
// request and 10 only a response, so an empty column does not prove that the command goes
// unanswered. Names repeat across packages, for example OutGameResponse exists under both Hall and
// Ludo, which is why the package prefix must stay in the string.
constexpr CommandInfo kLudo[] = {
    {0, "LudoNone", SocketMsgType::ludoMsg, "", ""},
    {10, "LudoLogin", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.LoginResponse"},
    {11, "LudoTicketLogin", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.TicketLoginRequest", ""},
    {20, "LudoQuickstart", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.QuickEnterRoomResponse"},
    {21, "LudoQuitRoom", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.QuitRoomRequest", "KorvelDomino.Ludo.QuitRoomResponse"},
    {22, "LudoGameDetail", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.RoomDetailPub"},
    {23, "LudoEpochPub", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.EpochPub"},
    {30, "LudoGameoperate", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.GameOperateRequest", "KorvelDomino.Ludo.GameOperateResponse"},
    {39, "LudoGamePrestart", SocketMsgType::ludoMsg, "", ""},
    {40, "LudoGamestatus", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameStatusResponse"},
    {41, "LudoGamePlayerColorSelect", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GamePlayerColorSelectResponse"},
    {42, "LudoGameMapWhetherChange", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameMapPropChangeResponse"},
    {43, "LudoGameMapGridEvent", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GridEventResponse"},
    {44, "LudoGameBuffUse", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameBuffUseResponse"},
    {45, "LudoGameChessCanmovelist", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameChessCanMoveListResponse"},
    {46, "LudoGameMapChessMove", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.ChessMoveResponse"},
    {49, "LudoGameresult", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameResultResponse"},
    {50, "LudoGameplayerstatus", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GamePlayerStatusResponse"},
    {51, "LudoGamePlayerComplete", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GamePlayerCompleteResponse"},
    {52, "LudoGameEndForce", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameEndForce"},
    {53, "LudoGameFriendRoomResult", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GameResultFriendRoomPub"},
    {60, "LudoPlayerEnter", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.GamePlayerEnterResponse"},
    {70, "LudoPlayerChatAll", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.GameRoomPlayerChatToAllRequestAndResponse", "KorvelDomino.Ludo.GameRoomPlayerChatToAllRequestAndResponse"},
    {80, "LudoUpdataPlayerCoin", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.UpdataCoinResponse"},
    {81, "LudoUpdataPlayerLevel", SocketMsgType::ludoMsg, "", ""},
    {82, "LudoFlushCurrency", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.FlushCurrencyRequest", "KorvelDomino.Ludo.FlushCurrencyResponse"},
    {83, "LudoFlushGameinfo", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.FlushGameInfoRequest", ""},
    {90, "LudoGetAgoraToken", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.GetAgoraTokenRequest", "KorvelDomino.Ludo.GetAgoraTokenResponse"},
    {91, "LudoAgoraOperate", SocketMsgType::ludoMsg, "KorvelDomino.Ludo.AgoraOperateRequestAndResponse", "KorvelDomino.Ludo.AgoraOperateRequestAndResponse"},
    {126, "LudoOutGame", SocketMsgType::ludoMsg, "", "KorvelDomino.Ludo.OutGameResponse"},
    {127, "LudoHeart", SocketMsgType::ludoMsg, "", ""},
};

// Unlike the other sets, this one gives each direction its own number: apart from row 0, each row
// names exactly one message, and a request's response sits under the next number. JoinRoomRequest
// is 1001 and JoinRoomResponse 1002; OperateActionRequest is 1007 and its response 1008. Code that
// wants the response type of a request therefore has to look up the following number, not the last
// column of the same row. The numbers run from 1001 to 1035 without a gap, but the lookup does not
// rely on that.
constexpr CommandInfo kQiuQiu[] = {
    {0, "None", SocketMsgType::qiuqiuMsg, "", ""},
    {1001, "JoinRoomRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.JoinRoomRequest", ""},
    {1002, "JoinRoomResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.JoinRoomResponse"},
    {1003, "JoinRoomSelfNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.JoinRoomSelfNotify"},
    {1004, "JoinRoomNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.JoinRoomNotify"},
    {1005, "GameStartNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.GameStartNotify"},
    {1006, "OperateTipNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateTipNotify"},
    {1007, "OperateActionRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.OperateActionRequest", ""},
    {1008, "OperateActionResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateActionResponse"},
    {1009, "OperateActionNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateActionNotify"},
    {1010, "SendLastCardNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.SendLastCardNotify"},
    {1011, "OperateCompareTipNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateCompareTipNotify"},
    {1012, "OperateCompareRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.OperateCompareRequest", ""},
    {1013, "OperateCompareResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateCompareResponse"},
    {1014, "OperateCompareNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateCompareNotify"},
    {1015, "CardResultNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.CardResultNotify"},
    {1016, "GamePrepareNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.GamePrepareNotify"},
    {1017, "OperateExitRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.OperateExitRequest", ""},
    {1018, "OperateExitResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OperateExitResponse"},
    {1019, "ExitRoomNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.ExitRoomNotify"},
    {1020, "SitDownRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.SitDownRequest", ""},
    {1021, "SitDownResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.SitDownResponse"},
    {1022, "CancelCountDownNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.CancelCountDownNotify"},
    {1023, "ChangeCarryBetsRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.ChangeCarryBetsRequest", ""},
    {1024, "ChangeCarryBetsResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.ChangeCarryBetsResponse"},
    {1025, "OutGameNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.OutGameNotify"},
    {1026, "ChatEmojiRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.ChatEmojiRequest", ""},
    {1027, "ChatEmojiResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.ChatEmojiResponse"},
    {1028, "ChatEmojiNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.ChatEmojiNotify"},
    {1029, "RefreshCoinsRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.RefreshCoinsRequest", ""},
    {1030, "RefreshCoinsResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.RefreshCoinsResponse"},
    {1031, "GameEndClearCardNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.GameEndClearCardNotify"},
    {1032, "RefreshPlayersBetsNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.RefreshPlayersBetsNotify"},
    {1033, "CancelBeforeExitRequest", SocketMsgType::qiuqiuMsg, "KorvelDomino.QiuQiu.CancelBeforeExitRequest", ""},
    {1034, "CancelBeforeExitResponse", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.CancelBeforeExitResponse"},
    {1035, "SeverCloseNotify", SocketMsgType::qiuqiuMsg, "", "KorvelDomino.QiuQiu.SeverCloseNotify"},
};

}  // namespace

// Returns a view of the chosen table, not a copy. The array's length goes into the span by itself,
// so adding a row needs no count changed anywhere. The rows come in ascending order of value,
// which FindCommand depends on and which a caller that lists the commands sees as well.
std::span<const CommandInfo> Commands(CommandSet set) {
  // There is no default branch, so a compiler that warns about unhandled enumerators can point
  // here when a new set is added without a table.
  switch (set) {
    case CommandSet::Hall: return kHall;
    case CommandSet::Domino: return kDomino;
    case CommandSet::Ludo: return kLudo;
    case CommandSet::QiuQiu: return kQiuQiu;
  }
  // Reached only when set holds a value that none of the cases names, for example after a cast
  // from an integer. The empty span makes such a set behave like a table without rows, so
  // FindCommand returns null for it.
  return {};
}

// Returns the row with exactly this number, or null when the set has none, so the result must be
// checked before use. The pointer leads into the constant table: it must not be freed and may be
// kept. In the Hall set, 10 gives the Login row and 14 gives null. A row being found does not mean
// the command has a frame type or messages, as MailList at 20 shows.
const CommandInfo* FindCommand(CommandSet set, std::int32_t value) {
  // The span is a local, but it only refers to the static table, so a pointer taken through it
  // outlives this function.
  auto table = Commands(set);
  // Finds the first row whose value is not less than the wanted one, halving the range at each
  // step. This works only on sorted rows: with one out of place the search could turn the wrong
  // way and miss a command that is in the table. The comparison takes a row on the left and a
  // plain number on the right, so no dummy row has to be built for the search.
  auto it = std::lower_bound(table.begin(), table.end(), value,
                             [](const CommandInfo& c, std::int32_t v) { return c.value < v; });
  // The search yields an insertion point, not a match, so both tests are needed, in this order.
  // For 27 in the Domino set it stops at row 28, and the value test turns that into null. For 2000
  // it runs past the last row, 1000, and the end test keeps the iterator from being read. An empty
  // table ends the same way, since its begin is its end.
  return it != table.end() && it->value == value ? &*it : nullptr;
}

// Gives a text for any number, known or not, so callers need no check of their own. In the Hall
// set 83 becomes "MatchGame", while 14, which has no row, becomes "14". The name is the table's
// own spelling, and the text alone does not tell which set it came from.
std::string CommandName(CommandSet set, std::int32_t value) {
  const CommandInfo* info = FindCommand(set, value);
  // Both branches produce a std::string, so the caller owns the text in either case and does not
  // depend on the table.
  return info ? std::string(info->name) : std::to_string(value);
}

// The four overloads below pick the set from the enum's type, so a caller can't pair a number with
// the wrong table: value 20 reads "MailList" as a dictionary command, "StandUpKick" as a domino
// one and "LudoQuickstart" as a ludo one. Each passes two arguments on, which selects the general
// version above and not itself. An enum variable may hold a number without a row, and then the
// digits come back.
std::string CommandName(KorvelDomino::Dictionary::Command command) { return CommandName(CommandSet::Hall, command); }
std::string CommandName(KorvelDomino::Domino::DominoCommand command) { return CommandName(CommandSet::Domino, command); }
std::string CommandName(KorvelDomino::Ludo::LudoCommand command) { return CommandName(CommandSet::Ludo, command); }
std::string CommandName(KorvelDomino::QiuQiu::QQMsgId id) { return CommandName(CommandSet::QiuQiu, id); }

// Tells which frame type carries a hall command. Only the Hall set needs such a lookup, because in
// each of the other three all rows share one type. Login gives SocketMsgType::login, GameEnterRoom
// gives gameMsg and GameTaskDetailPub gives dominoMsg. The result can be empty, so it has to be
// tested before its value is read.
std::optional<SocketMsgType> FrameTypeOf(KorvelDomino::Dictionary::Command command) {
  const CommandInfo* info = FindCommand(CommandSet::Hall, command);
  // Two cases end in an empty result: the number has no row, or its row carries nullopt, as Heart
  // and SignList do. A caller that must tell them apart has to ask FindCommand, which returns null
  // only in the first case.
  return info ? info->frameType : std::nullopt;
}

}  // namespace protocol
