#include "hall/hall_hooks.h"

#include "hall/game_data.h"

#include "account/account_security_logic_ctrl.h"
#include "chat/quick/emoji_define.h"
#include "core/util/missing_service.h"
#include "hall/game_guide_window.h"
#include "hall/rule_windows.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

// The slots start empty, and calling an empty std::function throws std::bad_function_call, so a
// new slot needs a line in Reset as well as a definition here. Keep the definitions above
// kDefaults: objects in one source file are initialised from top to bottom, and a slot defined
// below it could be constructed empty after Reset had filled it.
std::function<void()> HallHooks::sendGetGoodsList;
std::function<void()> HallHooks::getDiscountedPacks;
std::function<void(int32_t entryType)> HallHooks::openShopCoins;
std::function<void()> HallHooks::refreshSkinsAndRedDot;
std::function<void()> HallHooks::sendExchangeShopPeriodInfo;
std::function<void(bool)> HallHooks::sendGetUserAlreadUseSkin;
std::function<void()> HallHooks::refershSkinList;
std::function<void()> HallHooks::getFriendRoomConfig;
std::function<void(const std::string& roomNumber, int64_t roomId)> HallHooks::joinFriendRoom;
std::function<void()> HallHooks::resetFeedbackData;
// The message arrives by reference and is only promised for the length of the call; an owner that
// needs it later must copy it.
std::function<void(const KorvelDomino::Hall::FindCustomerServiceRsp&)> HallHooks::customerServiceAnswer;
std::function<void()> HallHooks::sendPassRedpoint;
std::function<void()> HallHooks::hallLoginSucceeded;
std::function<void()> HallHooks::joinWorldChatChannel;
std::function<void()> HallHooks::openWorldChatWindow;
std::function<void()> HallHooks::hideWorldChatWindow;
std::function<void(const KorvelDomino::Hall::MarqueeMessagePub&)> HallHooks::marquee;
std::function<bool()> HallHooks::chatIsFriendMode;
std::function<void(bool)> HallHooks::setChatFriendMode;
std::function<void()> HallHooks::closeFriendModeChat;
std::function<void(int32_t)> HallHooks::setChatMaxReconnect;
std::function<void()> HallHooks::operationsRequest;
std::function<void(const KorvelDomino::Activity::TicketRewardPub&)> HallHooks::handleGameOperation;
std::function<void(const std::string& inviteCode)> HallHooks::prepareDrawNewInvite;
std::function<void()> HallHooks::openActivityRootWindow;
std::function<void()> HallHooks::markActivityLoggedOut;
std::function<void()> HallHooks::pushGameGuideWindow;
std::function<void(int32_t gameId, int32_t subTab)> HallHooks::openGameRuleWindow;
std::function<void()> HallHooks::saveLevelBaseline;
std::function<void()> HallHooks::markExpRankRewardRead;
std::function<void()> HallHooks::clearBindRedDot;
std::function<void()> HallHooks::stopMusic;
// The order is own id, the other player's id, then the add type. All three are int32_t, so the
// compiler does not notice a swap.
std::function<void(int32_t, int32_t, int32_t)> HallHooks::sendAddFriendRequest;
std::function<void()> HallHooks::openSocialMail;
std::function<void(const KorvelDomino::Domino::EnterRoomRsp&)> HallHooks::dominoReceiveEnterRoom;
std::function<void(const ModeSelectData&)> HallHooks::dominoSetModeData;
std::function<void(int64_t ts)> HallHooks::dominoSetServerTime;
std::function<void(const KorvelDomino::Domino::RoomInfo&)> HallHooks::dominoSetRoomInfo;
std::function<void()> HallHooks::dominoClearQuitRequested;
std::function<void(int32_t gameId, int32_t page)> HallHooks::dominoFreeTaskRequest;
std::function<void()> HallHooks::openDominoSelectWindow;
std::function<void()> HallHooks::dominoQuitRoom;
std::function<void(const std::vector<int32_t>& emojis)> HallHooks::loadRoomEmojis;
std::function<void(int64_t roomId)> HallHooks::ludoSetRoomId;
std::function<void(const std::string& banTalkJson)> HallHooks::setGameBanTalkData;
std::function<std::vector<int64_t>(int32_t gameId, int32_t playerNum, int64_t pot)> HallHooks::ludoPrizeList;
std::function<bool()> HallHooks::ludoSelectWindowSuppressed;
std::function<void()> HallHooks::openLudoSelectWindow;
std::function<void(const std::string& host, int32_t port)> HallHooks::ludoSetHostPort;
std::function<void(int64_t roomId)> HallHooks::ludoSendLogin;
std::function<void(const KorvelDomino::Ludo::RoomDetailPub&)> HallHooks::ludoFriendRoomDetail;
std::function<void(const KorvelDomino::Hall::MatchGameStartResponse&)> HallHooks::ludoReceiveMatchStart;
std::function<void(const std::vector<uint8_t>& body)> HallHooks::qiuqiuJoinRoomSelf;
std::function<void(const std::vector<uint8_t>& body)> HallHooks::qiuqiuJoinRoomResponse;

// Overwrites whatever the features have installed and does not tell them, so they have to install
// their functions again afterwards. It must not be called from inside a hook: assigning to a
// std::function destroys its old target, which would still be running.
void HallHooks::Reset() {
  sendGetGoodsList = core::MissingAction<>("ShopMsgMgr::SendGetGoodsList");
  getDiscountedPacks = core::MissingAction<>("DiscountPackageMsgMgr::GetDiscountedPacks");
  openShopCoins = core::MissingAction<int32_t>("ShopWindow::ShowGoodsTab");
  refreshSkinsAndRedDot = core::MissingAction<>("SkinLogicCtrl::ForceRefersh and SkinMsgMgr::SendGetSkinTabelRedDotRequest");
  sendExchangeShopPeriodInfo = core::MissingAction<>("SkinMsgMgr::SendExchangeShopPeriodInfoRequest");
  sendGetUserAlreadUseSkin = core::MissingAction<bool>("SkinMsgMgr::SendGetUserAlreadUseSkinRequest");
  refershSkinList = core::MissingAction<>("SkinLogicCtrl::RefershSkinList");
  getFriendRoomConfig = core::MissingAction<>("FriendRoomConfigMsgMgr::GetFriendRoomConfigInfoRequest");
  joinFriendRoom = core::MissingAction<const std::string&, int64_t>("FriendRoomConfigMsgMgr::JoinFriendRoomRequest");
  resetFeedbackData = core::MissingAction<>("the feedback data reset");
  customerServiceAnswer = core::MissingAction<const KorvelDomino::Hall::FindCustomerServiceRsp&>("the customer-service window");
  sendPassRedpoint = core::MissingAction<>("PassMsgMgr::SendPassRedpointRequest");
  hallLoginSucceeded = core::MissingAction<>("ChampionshipMsgMgr (the championship list after a hall login)");
  joinWorldChatChannel = core::MissingAction<>("WorldChatMsgMgr::SendJoinWorldMsgChannel");
  openWorldChatWindow = core::MissingAction<>("WorldChatWindow");
  hideWorldChatWindow = core::MissingAction<>("WorldChatWindow (hide)");
  marquee = core::MissingAction<const KorvelDomino::Hall::MarqueeMessagePub&>("MarqueeFacade");
  // A slot that returns something takes MissingService with the result type, since the caller
  // needs a value back even while the owner is absent.
  chatIsFriendMode = core::MissingService<bool>("ChatStaticData::IsFriendMode");
  setChatFriendMode = core::MissingAction<bool>("ChatStaticData::SetFriMode");
  closeFriendModeChat = core::MissingAction<>("PriChatFacade (friend mode)");
  setChatMaxReconnect = core::MissingAction<int32_t>("ChatNet::MAX_RECONNECT_COUNT");
  operationsRequest = core::MissingAction<>("EventRootLogicCtrl::OperationsRequest");
  handleGameOperation = core::MissingAction<const KorvelDomino::Activity::TicketRewardPub&>("EventRootLogicCtrl::HandleGameOperation");
  prepareDrawNewInvite = core::MissingAction<const std::string&>("EventDrawNewDataMgr::LinkCode");
  openActivityRootWindow = core::MissingAction<>("EventRootWindow");
  markActivityLoggedOut = core::MissingAction<>("EventRootDataMgr::isLogOut");
  // The UI manager is fetched inside the lambda, when the hook is called. Fetching it while
  // assigning would touch it during static initialisation, when Reset first runs.
  pushGameGuideWindow = [] { Trelm::UIFramwork::UIManager::Instance().PushAndPopStackWindow<GameGuideWindow>(); };
  openGameRuleWindow = [](int32_t gameId, int32_t subTab) { GameRuleWindow::Open(gameId, subTab); };
  saveLevelBaseline = core::MissingAction<>("LvUpFacade");
  markExpRankRewardRead = core::MissingAction<>("RankLogicCtrl::WriteRewardReadState");
  // Switching accounts makes the security badge count as unseen again.
  clearBindRedDot = [] {
    // The controller is looked up on each call and not captured, since it may not exist yet or may
    // have been replaced since. With none there the call does nothing and logs nothing.
    if (auto* security = World::GetExitsLogicCtrl<Game::Hall::AccountSecurityLogicCtrl>()) security->isAlreadShowBindRed = false;
  };
  stopMusic = core::MissingAction<>("MusicManager::StopMusic");
  sendAddFriendRequest = core::MissingAction<int32_t, int32_t, int32_t>("AddFriendLogicCtrl::SendAddFriendRequest");
  openSocialMail = core::MissingAction<>("TemanWindow on its mail page");
  // This slot and the next three share one owner, so the bracketed part of the name tells which
  // hand-over went nowhere.
  dominoReceiveEnterRoom = core::MissingAction<const KorvelDomino::Domino::EnterRoomRsp&>("the Domino data manager (room entry)");
  dominoSetModeData = core::MissingAction<const ModeSelectData&>("the Domino data manager (mode data)");
  dominoSetServerTime = core::MissingAction<int64_t>("the Domino data manager (server time)");
  dominoSetRoomInfo = core::MissingAction<const KorvelDomino::Domino::RoomInfo&>("the Domino data manager (room information)");
  dominoClearQuitRequested = core::MissingAction<>("DominoMsgMgr::quitRequested");
  dominoFreeTaskRequest = core::MissingAction<int32_t, int32_t>("the Domino free-task request");
  openDominoSelectWindow = core::MissingAction<>("the Domino select window");
  dominoQuitRoom = core::MissingAction<>("DominoNet::SendQuitRoom");
  // Works without the Domino feature, as the emoji definitions can be reached from here.
  loadRoomEmojis = [](const std::vector<int32_t>& emojis) { Trelm::Chat::EmojiDefine::SetUsingEmojiIds(emojis); };
  // Only the id changes; the other members of m_ldRoomInfo keep what was stored in them before.
  ludoSetRoomId = [](int64_t roomId) { GameData::Instance().m_ldRoomInfo.roomId = roomId; };
  setGameBanTalkData = core::MissingAction<const std::string&>("GameData::SetGameBankTalkDataStaus");
  // Game id comes first, then the player count; both are int32_t, so swapping them would still
  // compile and ask for the wrong table's prizes.
  ludoPrizeList = [](int32_t gameId, int32_t playerNum, int64_t pot) {
    return GameData::Instance().GetRankInfo(gameId, playerNum, pot);
  };
  ludoSelectWindowSuppressed = core::MissingService<bool>("the Ludo definitions (select window)");
  openLudoSelectWindow = core::MissingAction<>("LudoSelectWindow");
  ludoSetHostPort = core::MissingAction<const std::string&, int32_t>("LudoNet (host and port)");
  ludoSendLogin = core::MissingAction<int64_t>("LudoNet::SendLogin");
  ludoFriendRoomDetail = core::MissingAction<const KorvelDomino::Ludo::RoomDetailPub&>("the Ludo world (friend-room detail)");
  ludoReceiveMatchStart = core::MissingAction<const KorvelDomino::Hall::MatchGameStartResponse&>("the Ludo data manager (match start)");
  // Both QiuQiu slots hand over the body as plain bytes, so the hall needs none of that game's
  // message types.
  qiuqiuJoinRoomSelf = core::MissingAction<const std::vector<uint8_t>&>("the QiuQiu message manager (JoinRoomSelfNotify)");
  qiuqiuJoinRoomResponse = core::MissingAction<const std::vector<uint8_t>&>("the QiuQiu message manager (JoinRoomResponse)");
}

namespace {
// The comma expression runs Reset for its effect and then yields true, giving the constant a value
// that nothing reads. This happens during static initialisation, whose order across source files
// is not fixed, so a hook assigned by another file's static initialiser could be overwritten here.
// Install hooks once the program is running. For the same reason, whatever Reset calls directly
// must not rely on another file's static objects being ready.
[[maybe_unused]] const bool kDefaults = (HallHooks::Reset(), true);
}  // namespace

}  // namespace Game::Hall
