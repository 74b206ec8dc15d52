#pragma once
// The typed event bus between managers. One member per notification, created with the
// manager and never replaced; read a member directly and add, remove or invoke on it:
//
//   EventManager::Instance().MailChanged.AddListener(this, &MailView::OnMailChanged);
//   EventManager::Instance().MailChanged.Invoke(mailId);
//
// Listeners run in the order they were added; the same listener is kept once; a listener
// bound to an engine object stops being called once that object is destroyed. Main thread.
//
// Several features name the same notification differently; the second names are references
// to the one member, so both names reach the same listeners.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "core/singleton.h"
#include "engine/delegate.h"

class EventManager : public Singleton<EventManager> {
 public:
  template <class... A>
  class TypedEvent {
   public:
    using Handler = engine::Delegate<void(A...)>;

    void AddListener(Handler h) { event_.Add(std::move(h)); }
    template <class T>
    void AddListener(T* obj, void (T::*method)(A...)) {
      event_.Add(Handler(obj, method));
    }
    void RemoveListener(const Handler& h) { event_.Remove(h); }
    template <class T>
    void RemoveListener(T* obj, void (T::*method)(A...)) {
      event_.Remove(Handler(obj, method));
    }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(A... args) const { event_.Invoke(args...); }

    size_t ListenerCount() const { return event_.Count(); }
    bool HasListener(const Handler& h) const { return event_.Contains(h); }

   private:
    engine::Event<A...> event_;
  };

  using Event00 = TypedEvent<>;
  template <class A1>
  using Event01 = TypedEvent<A1>;
  template <class A1, class A2>
  using Event02 = TypedEvent<A1, A2>;
  template <class A1, class A2, class A3>
  using Event03 = TypedEvent<A1, A2, A3>;
  template <class A1, class A2, class A3, class A4>
  using Event04 = TypedEvent<A1, A2, A3, A4>;

  using ChessMapArea = KorvelDomino::Ludo::ChessMapArea;
  using LudoGameStatus = KorvelDomino::Ludo::GameStatus;
  using LudoPlayerInfo = KorvelDomino::Ludo::PlayerInfo;
  using LudoPlayerShowInfo = KorvelDomino::Ludo::PlayerShowInfo;
  using DominoPlayerInfo = KorvelDomino::Domino::PlayerInfo;
  using UserPlayerSimpleInfo = KorvelDomino::User::PlayerSimpleInfo;
  using ChampRefressType = Game::Hall::ChampRefressType;

  // The network watcher reaches the network events below through core::WireCoreServices.
  EventManager();
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // (text, flag): the emoji input field finished editing (raised with the shortened text).
  Event02<const std::string&, bool> EmojiInputEnded;
  // (colour, numbers): the dice numbers a colour may still use; listeners copy the list.
  Event02<ChessMapArea, const std::vector<int32_t>&> LudoAreaNumbersChanged;
  Event00 LudoNextPlayer;
  // (view seat, whether that player held the turn): a local-game player left.
  Event02<int32_t, bool> LudoAreaPlayerLeft;
  // (colour, points the move used).
  Event02<int32_t, int32_t> LudoPieceMoveFinished;
  Event01<ChessMapArea> LudoAreaMoveFinished;
  Event01<LudoGameStatus> LudoGameStatusChanged;
  Event01<const LudoPlayerInfo*> LudoLoginPlayerSet;
  Event01<const LudoPlayerShowInfo*> LudoPlayerEntered;
  Event01<const DominoPlayerInfo*> DominoSelfPlayerSet;
  Event01<bool> LudoQuickEnterResult;
  Event00 GameRoomQuit;
  Event00 DominoRoomNotice;
  Event00 LudoRoomEntered;
  // (user id, thrown number).
  Event02<int32_t, int32_t> LudoDiceThrown;
  Event01<int32_t> LudoPlayerStatusChanged;
  // (user id, end of the turn in ms).
  Event02<int32_t, int64_t> DominoRoundEndTime;
  // (player id of the panel's player, shown).
  Event02<int32_t, bool> LudoDiceResultsShown;
  Event01<Piece*> LudoPieceReleased;
  Event02<int32_t, bool> LudoPlayerResult;
  Event01<int32_t> LudoOperateAnswered;
  // (speaker's user id text, "0" for the local user; volume level).
  Event02<const std::string&, float> VoiceVolumeIndicated;
  // The finish check of the Ludo table (integer notification).
  Event01<int32_t> LudoRoomInfoValue;
  Event00 LudoHeadRefresh;
  Event00 LudoBack;
  Event00 LudoHeadReset;
  Event00 NetworkInfoRefreshed;
  Event00 DominoNetResume;
  Event00 DominoNetReset;
  Event02<int64_t, int64_t> GameRethrowValues;
  // (player id).
  Event01<int32_t> LudoPieceMoving;
  Event00 MailListChanged;
  // (mail id).
  Event01<int64_t> MailChanged;
  // Shown (true) or closed (false).
  Event01<bool> MatchingWindowShown;
  Event01<int32_t> LudoSelfSeat;
  Event01<bool> AddTimeChanged;
  // (joined, user id, the player's show info, or null when leaving).
  Event03<bool, int32_t, const LudoPlayerShowInfo*> LudoSpectatorSeatChanged;
  Event00 LudoRoomPlayersChanged;
  Event00 ThemeChanged;
  Event01<bool> CameraEffectSwitched;
  // In-game chat switched off (true) or on.
  Event01<bool> HeadsFlagChanged;
  // "[name]" of the quick face.
  Event01<const std::string&> QuickFaceSent;
  Event01<const GMMsg*> LudoChatAll;
  Event00 LudoMvpAdded;
  Event00 FriendViewClicked;
  // The friend's record, or null.
  Event01<const UserPlayerSimpleInfo*> FriendInfoChanged;
  // (scroll to the end).
  Event01<bool> ChatRefresh;
  Event00 PrivateChatItemClicked;
  Event01<ChampRefressType> ChampDataRefreshed;

  // Notifications that only the game and network features name.
  // (player id).
  Event01<int32_t> LudoRethrowEvent;
  // (player id).
  Event01<int32_t> LudoDiceRestoreEvent;
  // (player id): a new seat's throw started.
  Event01<int32_t> TurnStartEvent;
  // (teammate id, value).
  Event02<int32_t, int32_t> TeammatePointsEvent;
  Event01<Piece*> PieceArriveEvent;
  Event00 LudoGameEndedEvent;
  Event01<bool> LudoGameOverEvent;
  // Leaving a Domino room succeeded.
  Event00 DominoQuitRoomEvent;
  Event00 NetworkLostEvent;
  Event00 NetworkTypeChanged;
  Event00 NetworkBack;
  // (value, diamonds added).
  Event02<int64_t, int64_t> AddMoneyEvent;

  // Second names.
  decltype(GameRoomQuit)& RoomQuitEvent = GameRoomQuit;
  decltype(GameRoomQuit)& QuitRoomEvent = GameRoomQuit;
  decltype(LudoNextPlayer)& NextPlayerEvent = LudoNextPlayer;
  decltype(LudoDiceThrown)& LudoDiceThrownEvent = LudoDiceThrown;
  decltype(LudoDiceThrown)& DiceThrownEvent = LudoDiceThrown;
  decltype(DominoRoundEndTime)& DominoTurnStartEvent = DominoRoundEndTime;
  decltype(DominoSelfPlayerSet)& DominoSelfPlayerEvent = DominoSelfPlayerSet;
  decltype(LudoLoginPlayerSet)& LudoSelfPlayerEvent = LudoLoginPlayerSet;
  decltype(LudoLoginPlayerSet)& LudoPlayerInfoEvent = LudoLoginPlayerSet;
  decltype(LudoPlayerEntered)& LudoPlayerEnterEvent = LudoPlayerEntered;
  decltype(LudoAreaNumbersChanged)& PlayerMoveEvent = LudoAreaNumbersChanged;
  decltype(LudoAreaPlayerLeft)& LocalPlayerLeftEvent = LudoAreaPlayerLeft;
  decltype(LudoPieceMoveFinished)& PieceMoveFinishEvent = LudoPieceMoveFinished;
  decltype(LudoAreaMoveFinished)& AreaMoveFinishEvent = LudoAreaMoveFinished;
  decltype(LudoGameStatusChanged)& GameStatusEvent = LudoGameStatusChanged;
  decltype(LudoDiceResultsShown)& DiceResultsShownEvent = LudoDiceResultsShown;
  decltype(LudoBack)& LudoBackEvent = LudoBack;
  decltype(LudoPieceMoving)& PlayerActEvent = LudoPieceMoving;
  decltype(LudoChatAll)& RoomChatEvent = LudoChatAll;
  decltype(LudoMvpAdded)& MvpChangeEvent = LudoMvpAdded;
  decltype(LudoSpectatorSeatChanged)& LudoWatcherChangeEvent = LudoSpectatorSeatChanged;
  decltype(LudoSpectatorSeatChanged)& SpectatorChangeEvent = LudoSpectatorSeatChanged;
  decltype(LudoSpectatorSeatChanged)& LudoWatcherChanged = LudoSpectatorSeatChanged;
  decltype(LudoRoomPlayersChanged)& LudoWatchersChangedEvent = LudoRoomPlayersChanged;
  decltype(LudoRoomPlayersChanged)& SpectatorCountEvent = LudoRoomPlayersChanged;
  decltype(ChatRefresh)& PrivateChatRefresh = ChatRefresh;
  decltype(PrivateChatItemClicked)& PrivateChatSessionSelected = PrivateChatItemClicked;
  decltype(QuickFaceSent)& EmojiCodeChosen = QuickFaceSent;
  decltype(MatchingWindowShown)& MatchingWindowShownEvent = MatchingWindowShown;
  decltype(FriendInfoChanged)& SelectChatFriend = FriendInfoChanged;
  decltype(FriendInfoChanged)& OpenFriendChatEvent = FriendInfoChanged;
  decltype(FriendViewClicked)& SpectateClicked = FriendViewClicked;
  decltype(ChampDataRefreshed)& OnChampRefress = ChampDataRefreshed;
  decltype(AddTimeChanged)& AutoExtendEvent = AddTimeChanged;
  decltype(CameraEffectSwitched)& HdSettingChanged = CameraEffectSwitched;
  decltype(ThemeChanged)& DiceThemesLoadedEvent = ThemeChanged;
  decltype(LudoRethrowEvent)& RethrowEvent = LudoRethrowEvent;
  decltype(LudoDiceRestoreEvent)& DiceRestoreEvent = LudoDiceRestoreEvent;
  decltype(DominoQuitRoomEvent)& BanTalkClearEvent = DominoQuitRoomEvent;
  decltype(AddMoneyEvent)& MoneyChangeEvent = AddMoneyEvent;
};
