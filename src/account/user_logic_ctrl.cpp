/*
 * Turns the player's profile input into requests and the answers into account-record updates and
 * window events. Requests leave through UserMsgMgr, whose answer handlers call back into this
 * class, while UserDataMgr holds the values that are compared and overwritten. Two flags, one for
 * the save-all and one shared by the single-field edits, go up before a send and come down in
 * EditAnswered or ForgetEditsOnTheirWay. The token refresh keeps the saved login both as a model
 * and as JSON, and the two are changed together before the record is stored again.
 */
#include "account/user_logic_ctrl.h"

#include "account/account_context.h"
#include "account/login_store.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/utf16.h"
#include "engine/outside_text.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {

using nlohmann::json;
using Trelm::UIFramwork::ToastManager;

// Reads `key` (letter case disregarded) into `out` when present; false (with a log line) when
// it is of another kind or outside the field's range (a negative count into an unsigned field).
template <class T>
bool Member(const json& j, const char* key, T& out) {
  auto it = core::FindMemberNoCase(j, key);
  // Null counts as absent: the field keeps its default and the read goes on, so an answer that
  // leaves members out is still accepted.
  if (it == j.end() || it->is_null()) return true;
  try {
    core::detail::ReadFieldValue(*it, key, out);
    return true;
  } catch (const json::exception&) {
    Debuger::Error("PlayerDetailsHttpModel: member {0} is of the wrong kind", key);
    return false;
  }
}

}  // namespace

// All or nothing: the && chain stops at the first member that fails, so one bad member yields a
// single log line and no model, never a half-filled one.
std::optional<PlayerDetailsHttpModel> PlayerDetailsHttpModel::Read(const json& j) {
  if (!j.is_object()) return std::nullopt;
  PlayerDetailsHttpModel m;
  bool ok = Member(j, "avatar", m.avatar) && Member(j, "diamondNum", m.diamondNum) &&
            Member(j, "experience", m.experience) && Member(j, "id", m.id) && Member(j, "gender", m.gender) &&
            Member(j, "goldNum", m.goldNum) && Member(j, "hasBindFaceBook", m.hasBindFaceBook) &&
            Member(j, "hasBindMobile", m.hasBindMobile) && Member(j, "levelId", m.levelId) && Member(j, "name", m.name) &&
            Member(j, "official", m.official) && Member(j, "showNumId", m.showNumId) &&
            Member(j, "signature", m.signature) && Member(j, "friend", m.friend_) &&
            Member(j, "idCardPendant", m.idCardPendant) && Member(j, "idCardStickerLeft", m.idCardStickerLeft) &&
            Member(j, "idCardStickerRight", m.idCardStickerRight) && Member(j, "idCardTheme", m.idCardTheme) &&
            Member(j, "ornamentID", m.ornamentID) && Member(j, "faceDynamicID", m.faceDynamicID) &&
            Member(j, "startNum", m.startNum) && Member(j, "currentSegmentId", m.currentSegmentId) &&
            Member(j, "highestSegmentId", m.highestSegmentId);
  if (!ok) return std::nullopt;
  // The list is optional: absent or null leaves the vector empty, but one entry that does not read
  // rejects the whole answer, the plain members included.
  if (auto it = core::FindMemberNoCase(j, "gameRatePercentList"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) {
      Debuger::Error("PlayerDetailsHttpModel: gameRatePercentList is not a list");
      return std::nullopt;
    }
    for (const auto& e : *it) {
      if (!e.is_object()) return std::nullopt;
      GameWinRateModel w;
      if (!(Member(e, "gameId", w.gameId) && Member(e, "gameCount", w.gameCount) && Member(e, "killCount", w.killCount) &&
            Member(e, "singleMostWinGold", w.singleMostWinGold) && Member(e, "winCount", w.winCount) &&
            Member(e, "championshipCount", w.championshipCount) &&
            Member(e, "championshipWinCount", w.championshipWinCount))) {
        Debuger::Error("PlayerDetailsHttpModel: a win-rate entry does not read");
        return std::nullopt;
      }
      m.gameRatePercentList.push_back(w);
    }
  }
  return m;
}

void UserLogicCtrl::OnCreate() {
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  // The callable holds a bare `this` and is stored outside the object, so OnDestroy has to reset
  // it before the controller goes away.
  account::AccountContext::getUserToken = [this](const std::string& saved) { GetUserToken(saved); };
}

void UserLogicCtrl::OnDestroy() {
  account::AccountContext::ResetGetUserToken();
  mUserData = nullptr;
  mUserMsg = nullptr;
}

// The old record is cleared first, so a saved login that does not parse cannot leave the previous
// account's data behind for GetUserTokenCallBack to store.
void UserLogicCtrl::GetUserToken(const std::string& loginDataJson) {
  mLocalLoginDataModel.reset();
  mLocalLoginDataJson = nullptr;
  auto j = engine::ParseOutsideJson(loginDataJson, "the login answer");
  if (!j.is_discarded() && j.is_object()) mLocalLoginDataModel = LoginDataModel::Read(j);
  if (mLocalLoginDataModel) {
    // The JSON is kept only when the model read as well. Both are therefore set or both empty, and
    // GetUserTokenCallBack relies on this when it tests the model alone before writing into the
    // JSON.
    mLocalLoginDataJson = std::move(j);
    if (mUserData) mUserData->SetToken(mLocalLoginDataModel->token);
  } else {
    Debuger::Error("The saved login record does not read; refreshing without it");
  }
  // Without a message manager the callback is run directly with code 0 and no login data. That
  // gives failed == true, so whoever waits for the event still gets it.
  if (!mUserMsg) mUserMsg = World::GetExitsMsg<UserMsgMgr>();
  if (mUserMsg) mUserMsg->SendRefershTokenRequest();
  else GetUserTokenCallBack(0, std::nullopt);
}

// Ends a refresh with exactly one event carrying `failed`. Codes 201 and 202 fail at once;
// otherwise the outcome is whether login data came. So 200 with data gives false, while 200
// without data and code 0 without data both give true.
void UserLogicCtrl::GetUserTokenCallBack(int code, const std::optional<LoginDataModel>& loginData,
                                         const json& loginDataJson) {
  bool failed = true;
  if (code == 201 || code == 202) {
    failed = true;
  } else {
    if (code == 200) {
      if (!loginData) Debuger::Log("LoginData Is Null!");
      if (!mLocalLoginDataModel) Debuger::Log("mLocalLoginDataModel Is Null!");
      if (loginData && mLocalLoginDataModel) {
        mLocalLoginDataModel->token = loginData->token;
        mLocalLoginDataModel->zkModel = loginData->zkModel;
        mLocalLoginDataJson["token"] = loginData->token;
        // `loginDataJson` is const, and operator[] on a const object needs the key to exist, hence
        // the contains test. An answer without zkModel erases the stored one, in step with the
        // model, which was overwritten just above.
        if (loginDataJson.is_object() && loginDataJson.contains("zkModel"))
          mLocalLoginDataJson["zkModel"] = loginDataJson["zkModel"];
        else
          mLocalLoginDataJson.erase("zkModel");
      }
      if (mLocalLoginDataModel)
        account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, mLocalLoginDataJson.dump());
    }
    failed = !loginData;
  }
  Debuger::Log("GetUserTokenCallBack code:{0} failed:{1}", code, failed);
  UIEventControl::Dispatch(UIEventEnum::GetUserTokenCallBack, failed);
}

// Values that did not change are sent as "nothing": with "Ann" and gender 1 stored, the input
// ("Ann", "hi", 2) goes out as ("", "hi", 2). The signature is always sent as given, even when it
// is the same.
void UserLogicCtrl::ModifyUserInfo(const std::string& newName, const std::string& newSignture, int sex) {
  if (!mUserMsg) mUserMsg = World::GetExitsMsg<UserMsgMgr>();
  if (!mUserMsg || !mUserData) return;
  if (mSaveAllOut) {
    Debuger::Log("ModifyUserInfo: the profile save before is still on its way; this one is dropped");
    return;
  }
  const std::string name = newName == mUserData->nickName() ? std::string() : newName;
  const int s = sex == mUserData->gender() ? 0 : sex;
  // Raised only after every early return. Set sooner, a missing manager would leave it up with no
  // answer to come, and later saves would be dropped until ForgetEditsOnTheirWay ran.
  mSaveAllOut = true;
  mUserMsg->SendModifyUserAllInfoRequest(name, newSignture, s);
}

// Nickname, signature and gender edits share this one flag, so a signature change is also dropped
// while a nickname change is waiting.
bool UserLogicCtrl::FieldEditOut(const char* what) {
  if (!mFieldEditOut) return false;
  Debuger::Log("{0}: the profile edit before is still on its way; this one is dropped", what);
  return true;
}

void UserLogicCtrl::EditAnswered(bool saveAll) { (saveAll ? mSaveAllOut : mFieldEditOut) = false; }

void UserLogicCtrl::ForgetEditsOnTheirWay() {
  mSaveAllOut = false;
  mFieldEditOut = false;
}

// The limit counts UTF-16 units: 16 pass and 17 are refused, and a character outside the basic
// plane takes two, so nine such emoji (18 units) are too long. Only this length check returns 1; a
// dropped edit or a missing message manager returns 0.
int UserLogicCtrl::ModifyNickName(const std::string& nickName) {
  if (core::Utf16Length(nickName) > kMaxNameUnits) return 1;
  if (FieldEditOut("ModifyNickName")) return 0;
  if (!mUserMsg) mUserMsg = World::GetExitsMsg<UserMsgMgr>();
  if (!mUserMsg) return 0;
  mFieldEditOut = true;
  mUserMsg->SendModifyUserInfoRequest(KorvelDomino::Hall::SetNick, nickName, 0, "", 0, "");
  return 0;
}

int UserLogicCtrl::ModifySignature(const std::string& signature) {
  if (core::Utf16Length(signature) > kMaxSignatureUnits) return 1;
  if (FieldEditOut("ModifySignature")) return 0;
  if (!mUserMsg) mUserMsg = World::GetExitsMsg<UserMsgMgr>();
  if (!mUserMsg) return 0;
  mFieldEditOut = true;
  mUserMsg->SendModifyUserInfoRequest(KorvelDomino::Hall::SetSignature, "", 0, "", 0, signature);
  return 0;
}

int UserLogicCtrl::ModifyGender(int gender) {
  // An unchanged gender is refused before the flag is looked at, so nothing is sent and no answer
  // will follow a result of 1.
  if (mUserData && gender == mUserData->gender()) return 1;
  // Dropped, the first change is still answered: the dialog waits for that answer.
  if (FieldEditOut("ModifyGender")) return 0;
  if (!mUserMsg) mUserMsg = World::GetExitsMsg<UserMsgMgr>();
  if (!mUserMsg) return 0;
  mFieldEditOut = true;
  // A SetAll request fills both sex and country, so the stored country travels along with the new
  // gender; it is 0 when there is no account record.
  mUserMsg->SendModifyUserInfoRequest(KorvelDomino::Hall::SetAll, "", mUserData ? mUserData->country() : 0, "", gender, "");
  return 0;
}

void UserLogicCtrl::RefershFlushCurrency(const KorvelDomino::Hall::FlushCurrencyResponse& data) {
  // The record is written before the events go out, so a listener that reads it finds the new
  // values.
  if (mUserData) mUserData->RefershFlushCurrency(data);
  UIEventControl::Dispatch(UIEventEnum::HeadChange);
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange, 1);
  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
}

// The same event has two shapes: for the player's own id the list is cached and the event has no
// payload, for another id it carries the id and list. Listeners must handle both.
void UserLogicCtrl::GetWinsRateDataSuccess(int id, const std::vector<KorvelDomino::User::GameWinRate>& list) {
  if (mUserData && id == mUserData->id()) {
    mUserData->CacheWinRateDatalist(list);
    UIEventControl::Dispatch(UIEventEnum::RefershWinRateInfo);
    return;
  }
  UIEventControl::Dispatch(UIEventEnum::RefershWinRateInfo, WinRateEventData{id, list});
}

void UserLogicCtrl::GetPlayerDetailsSuccess(const PlayerDetailsHttpModel& data) {
  UIEventControl::Dispatch(UIEventEnum::GetPlayerDetailCallBack, data);
}

void UserLogicCtrl::ModifyUserAllInfoSuccess(const KorvelDomino::Hall::PlayerInfoSetAllRsp& answer) {
  const auto& show = answer.player().playershowinfo();
  if (mUserData) {
    // An empty nickname or a sex of 0 leaves the stored value alone, mirroring what ModifyUserInfo
    // sends for unchanged fields. The signature has no such marker and is always overwritten, so
    // an empty one clears it.
    if (!show.nickname().empty() && show.nickname() != mUserData->nickName()) mUserData->SetNickName(show.nickname());
    mUserData->SetSignature(show.signature());
    if (show.sex() != 0 && show.sex() != mUserData->gender()) mUserData->SetGender(show.sex());
  }
  UIEventControl::Dispatch(UIEventEnum::ModifyUserAllInfoSuccess);
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  ToastManager::ShowToast("SaveSuccess", true);
}

void UserLogicCtrl::ModifyUserAllInfoFiald(const KorvelDomino::Hall::PlayerInfoSetAllRsp& answer) {
  if (answer.code() != KorvelDomino::Dictionary::AccountBeFrozen) {
    ToastManager::ShowToast(static_cast<std::int32_t>(answer.code()));
    return;
  }
  const auto language = static_cast<std::int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // The first reason in the current language is shown and ends the search; when none matches, no
  // toast appears.
  for (const auto& reason : answer.frozenreason()) {
    if (reason.languageid() == language) {
      ToastManager::ShowToast(reason.content(), false);
      return;
    }
  }
}

void UserLogicCtrl::ModifyUserInfoSuccess(const KorvelDomino::User::PlayerShowInfo& info, int /*type*/) {
  if (!mUserData) return;
  Debuger::Log("ModifyUserInfoSuccess gender {0} -> {1}", mUserData->gender(), info.sex());
  if (info.sex() != mUserData->gender() || info.country() != mUserData->country() || info.level() != mUserData->level()) {
    mUserData->SetGender(info.sex());
    mUserData->SetCountry(info.country());
    mUserData->SetLevel(info.level());
  }
  mUserData->SetFaceDynamicID(info.weargoods().facedynamicid());
  // The dynamic face survives only if the URL is unchanged and the id is not 0. With URL A stored,
  // an answer of A and id 7 keeps 7 and raises UserInfoChange; an answer of B and id 7 stores B,
  // sets the id to 0 and raises HeadChange instead.
  if (mUserData->faceUrl() == info.faceurl() && mUserData->faceDynamicID() != 0) {
    UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
    return;
  }
  mUserData->SetFaceDynamicID(0);
  mUserData->SetFaceUrl(info.faceurl());
  UIEventControl::Dispatch(UIEventEnum::HeadChange);
}

void UserLogicCtrl::ModifyUserInfoFialed(const KorvelDomino::Hall::PlayerInfoSetResponse& answer) {
  Debuger::Log("个人信息修改失败！{0}", KorvelDomino::Dictionary::ErrorCode_Name(answer.code()));
  UIEventControl::Dispatch(UIEventEnum::ModifyUserInfoFialed, answer);
}

}  // namespace Game::Hall
