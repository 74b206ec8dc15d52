/*
 * Turns the encoded player rows of a championship result into the texts and images of one list
 * row. For Domino and Ludo, SetItemData binds the widgets, parses the bytes as that game's
 * protobuf message, copies the identity fields into the base item, writes the game's own counters
 * and ends with the base step that fills the common part. The QiuQiu row skips the parsing and
 * runs the common step alone.
 */
#include "competition/championship/champ_settle_rows.h"

#include "assets/assets_manager.h"
#include "core/format.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/ludo.pb.h"

namespace Game::Hall {

namespace {

// Parses one row into `m`. On false the callers return at once, before any field or text is
// written, so the row keeps what it showed before.
template <class M>
bool Read(const std::vector<uint8_t>& row, M& m, const char* what) {
  if (m.ParseFromArray(row.data(), static_cast<int>(row.size()))) return true;
  Debuger::Error("{0}: a row of {1} bytes does not read", what, row.size());
  return false;
}

// Names from the wire are shown as written.
void PlainName(SettleBaseItem& item) {
  // With rich text on, markup inside a nickname would be drawn as formatting instead of as its
  // characters.
  if (engine::Text* t = item.Name.Get()) t->SetSupportRichText(false);
}

}  // namespace

void ChampionshipDominoSettleItem::Bind() {
  // SetItemData calls this for each row it fills; the check keeps a row that is already bound from
  // looking its widgets up again.
  if (!NeedsBinding()) return;
  SettleBaseItem::Bind();
  WinCount = Bound<engine::Text>("WinCount");
  LewatOther = Bound<engine::Text>("LewatOther");
  BeLewated = Bound<engine::Text>("BeLewated");
  Num = Bound<engine::Text>("Num");
}

void ChampionshipDominoSettleItem::SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) {
  Bind();
  KorvelDomino::ChampionshipDominoGame::ChampionshipSettlementPlayerInfo info;
  if (!Read(row, info, "ChampionshipDominoSettleItem")) return;
  // These members belong to the base item and are set before InitBaseInfo, which does the common
  // part of the row.
  gameid = info.idx();
  nickName = info.nickname();
  faceUrl = info.faceurl();
  faceDynamicID = info.facedynamicid();
  ornamentID = info.ornamentid();
  segmentId = info.currentsegment();
  if (engine::Text* t = WinCount.Get()) t->SetText(std::to_string(info.winepochcount()));
  if (engine::Text* t = LewatOther.Get()) t->SetText(std::to_string(info.passedcardcount()));
  if (engine::Text* t = BeLewated.Get()) t->SetText(std::to_string(info.passcardcount()));
  if (engine::Text* t = Num.Get()) {
    // The sign is written by hand and the formatter gets the magnitude: -1500 becomes "-" followed
    // by the text for 1500. A score of 0 takes the "+" and, being below 1, the lose colour.
    const int64_t score = info.winscore();
    t->SetText((score < 0 ? "-" : "+") + VantHelper::OptimizeMoney(score < 0 ? -score : score));
    t->SetColor(score < 1 ? LoseColor : WinColor);
  }
  PlainName(*this);
  // The first flag is the host mark, off in championships; the second sets the winner mark by
  // comparing the row's player index with the settlement's winner.
  InitBaseInfo(false, settle.winnerIdx == info.idx());
}

std::string LudoSettleSprite(int64_t winScore, bool isWin) {
  // For example, 2 gives "Settle_2" whether won or not, while 3 gives "Settle_3_true" or
  // "Settle_3_false".
  if (winScore <= 2) return core::Format("Settle_{0}", winScore);
  return core::Format("Settle_{0}_{1}", winScore, isWin ? "true" : "false");
}

void ChampionshipLudoSettleItem::Bind() {
  if (!NeedsBinding()) return;
  SettleBaseItem::Bind();
  FinshCount = Bound<engine::Text>("FinshCount");
  KillCount = Bound<engine::Text>("KillCount");
  BeKilled = Bound<engine::Text>("BeKilled");
  Num = Bound<engine::Image>("Num");
}

void ChampionshipLudoSettleItem::SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) {
  Bind();
  KorvelDomino::Ludo::PlayerSimpleInfo info;
  if (!Read(row, info, "ChampionshipLudoSettleItem")) return;
  gameid = info.idx();
  nickName = info.nickname();
  faceUrl = info.faceurl();
  faceDynamicID = info.facedynamicid();
  ornamentID = info.ornamentid();
  segmentId = info.segment();
  if (engine::Text* t = FinshCount.Get()) t->SetText(std::to_string(info.reachcnt()));
  if (engine::Text* t = KillCount.Get()) t->SetText(std::to_string(info.fightcnt()));
  if (engine::Text* t = BeKilled.Get()) t->SetText(std::to_string(info.befightcnt()));
  if (engine::Image* image = Num.Get()) {
    // The win flag comes from the settlement, not from this row, so it is the same for all rows of
    // one result.
    image->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, LudoSettleSprite(info.winscore(), settle.isWin)));
    // The sprite is chosen per score, so the image takes the size of the one just set.
    image->SetNativeSize();
  }
  PlainName(*this);
  InitBaseInfo(false, settle.winnerIdx == info.idx());
}

void ChampionshipQiuQiuSettleItem::SetItemData(const std::vector<uint8_t>&, const GameSettle&) {
  // The row bytes are not read here; the winner mark is passed as on without comparing an index.
  PlainName(*this);
  InitBaseInfo(false, true);
}

void RegisterChampSettleRows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  RegisterBindingReader<ChampionshipDominoSettleItem>("ChampionshipDominoSettleItem");
  RegisterBindingReader<ChampionshipLudoSettleItem>("ChampionshipLudoSettleItem");
  RegisterBindingReader<ChampionshipQiuQiuSettleItem>("ChampionshipQiuQiuSettleItem");
}

}  // namespace Game::Hall
