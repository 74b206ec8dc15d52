#pragma once
// The player's mailbox: the mails kept in a saved preference per account, extended by fetches
// over the web API and by the hall's new-mail push, with the count the mail button's red dot
// shows. The data manager holds and stores the box; the message manager (mail_msg.h) sends the
// signed requests and hands their answers back here. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/items.h"
#include "core/world.h"

namespace KorvelDomino::Hall {
class MailBriefInfo;
}

namespace Game::Hall {

struct MailLang {
  int32_t languageId = 0;
  std::string content;
};

struct MailInfo {
  int64_t id = 0;
  std::vector<MailLang> title;
  std::optional<std::vector<MailLang>> msg;
  std::string sender;
  bool isRead = false;
  bool isGet = false;
  int64_t sendTime = 0;  // ms since 1970
  int64_t expTime = 0;   // ms since 1970
  std::optional<std::vector<LimitItem>> items;

  // Unread first, then not received, then newer, then larger id.
  bool SortsBefore(const MailInfo& o) const;
  // Whole days left, truncated toward zero (negative once expired by a day or more).
  int32_t Remain() const;
  std::string STimeStr() const;
  std::string RemainDays() const;
  std::string Title() const;
  std::string Content() const;

  nlohmann::json ToJson() const;
  // A stored mail; none (one log line) when a field has the wrong form.
  static std::optional<MailInfo> FromJson(const nlohmann::json& j);
};

// The store as JSON text (the array of mails, key order free).
std::string MailStoreText(const std::vector<std::shared_ptr<MailInfo>>& infos);

class MailMsgMgr;

class MailDataMgr : public IDataBehaviour {
 public:
  static constexpr int32_t kDefaultCapacity = 99;

  void OnCreate() override;
  void OnDestroy() override;

  // Free places and the paging key: count, newest send time and the ids sent at that time
  // (no time and no ids for an empty box).
  struct SendCnt {
    int32_t count = 0;
    std::optional<int64_t> time;
    std::vector<int64_t> ids;
  };
  SendCnt GetSendCnt() const;

  void GetLocalMails();
  void Store() const;
  std::string StoreKey() const;

  int32_t GetCnt() const;
  bool HasNotGet() const;
  bool CanDelete() const;
  const std::vector<std::shared_ptr<MailInfo>>& Infos() const { return infos; }
  const std::map<int64_t, std::shared_ptr<MailInfo>>& Dics() const { return dics; }
  MailInfo* Find(int64_t id) const;

  // The mail page's operations.
  void TryGetMails();
  void TryGetMailInfo(int64_t id);
  void TryGetAllRewards();
  void SendDelete(int64_t id);
  void TryDeleteAll();
  void SendGetRewards(int64_t id);
  // The hall's check at each show.
  void TryGetRedDot();
  void ShowRedDot(int32_t num, bool notify);

  // What the answers do.
  void FetchTime(int64_t serverTime);
  void InitData(const nlohmann::json& data);
  void RefressData();
  void ReceiveNew(const KorvelDomino::Hall::MailBriefInfo* const* briefs, size_t count);
  void SetMailInfo(int64_t id, const nlohmann::json& data);
  void Read(int64_t id);
  void Delete(int64_t id);
  void GetRewards(int64_t id, bool first);
  // The mails a receive-all request named become read and received.
  void GetAllRewards(const std::vector<int64_t>& ids, const nlohmann::json* awards);
  // The mails a delete-all request named go.
  void DeleteAll(const std::vector<int64_t>& ids);

  std::vector<std::shared_ptr<MailInfo>> infos;
  std::map<int64_t, std::shared_ptr<MailInfo>> dics;
  MailMsgMgr* msgMgr = nullptr;
  int64_t nowId = -1;
  int32_t MaxCnt = kDefaultCapacity;
  bool isOutMax = false;
  int32_t RedNum = 0;
  int32_t addNum = 0;

 private:
  void Sort();
  void Add(std::shared_ptr<MailInfo> mail);
  bool Remove(int64_t id);
};

// The mail managers join the hall world through this folder's class table; the hooks of the
// hall window and the red dots reach them.
void LinkMail();
void InstallMailHooks();
MailDataMgr* FindMailData();

}  // namespace Game::Hall
