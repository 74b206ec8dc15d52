/*
 * Gives windows that also implement IChampionship a championship controller for as long as they
 * live, and answers which kind of room the table is. GameBase attaches on awake and detaches on
 * destroy; the extension functions keep the nodes in a static map keyed by window, plus the
 * current controller.
 */
#include "games/domino/game_base.h"

#include <map>

#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_game.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/domino/domino_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"

namespace Game::Domino {

namespace {

// Attached nodes per championship window; a window is attached once.
std::map<const IChampionship*, engine::Weak<engine::Transform>>& Attached() {
  // Weak values let a node be destroyed with its window's objects while the entry remains; the
  // lookup then yields null.
  static std::map<const IChampionship*, engine::Weak<engine::Transform>> nodes;
  return nodes;
}

}  // namespace

void GameBase::OnAwake() {
  WindowBase::OnAwake();
  // Windows without the interface fail the cast and skip championship handling. The result is kept
  // so that OnDestroy knows whether there is something to detach.
  if (auto* self = dynamic_cast<IChampionship*>(this)) {
    championship_ = self;
    ChampionshipGameExtensions::AttachChampionshipNode(self, WindowTransform.Get());
  }
}

void GameBase::OnDestroy() {
  WindowBase::OnDestroy();
  if (championship_) ChampionshipGameExtensions::DetachChampionshipNode(championship_);
  championship_ = nullptr;
}

bool ChampionshipGameExtensions::IsChampionshipGame() {
  return DominoManager::Inst && DominoManager::Inst->roomType == KorvelDomino::Dictionary::RoomChampionship;
}

engine::Transform* ChampionshipGameExtensions::AttachChampionshipNode(IChampionship* window,
                                                                       engine::Transform* windowTransform) {
  engine::Transform* node = windowTransform ? windowTransform->Find("UIContent/ChampionshipNode") : nullptr;
  // A template without the node is left unregistered, so AttachedNode returns null for it.
  if (!node) return nullptr;
  Attached()[window] = node;
  engine::GameObject* go = node->gameObject();
  auto* ctrl = go->GetComponent<Game::Hall::ChampionshipGameCtrl>();
  // Added here, its creation step runs at once and loads the display when a start message is held.
  if (!ctrl) ctrl = go->AddComponent<Game::Hall::ChampionshipGameCtrl>();
  current_ = ctrl;
  return node;
}

void ChampionshipGameExtensions::DetachChampionshipNode(IChampionship* window) {
  Attached().erase(window);
  current_ = nullptr;
  // Dropping the held start message keeps the next attached controller from loading its display
  // for a finished game.
  if (auto* data = World::GetExitsDataCtrl<Game::Hall::ChampionshipDataMgr>()) data->champGameStartPub.reset();
}

engine::Transform* ChampionshipGameExtensions::AttachedNode(const IChampionship* window) {
  auto it = Attached().find(window);
  return it == Attached().end() ? nullptr : it->second.Get();
}

// Reads the type from the room info, so it is false until that info exists.
bool FriendRoomGameExtensions::IsFriendRoomGame() {
  const DominoManager* m = DominoManager::Inst;
  return m && m->gameRoomInfo && m->gameRoomInfo->roomtype() == KorvelDomino::Dictionary::RoomFriend;
}

}  // namespace Game::Domino
