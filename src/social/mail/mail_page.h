#pragma once
// The mail page of the social window: the mails on the left (a recycled list of "Item" rows),
// the selected mail on the right, and the receive-all and delete-all buttons. The page and its
// parts find their children by name below the template's "MailMailComp" place; every state
// lives in MailDataMgr, the page only draws it and forwards the player's taps. It listens to
// the mail events for the social window's whole life, also while hidden. Main thread only.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
}  // namespace engine
class FontColorSwap;

namespace Game::Hall {

class MailComp;
class MailDataMgr;
struct MailInfo;

// The list title: at most `units` UTF-16 units, then "..."; a cut never splits a surrogate pair
// (it moves before the pair).
std::string MailTitleCut(const std::string& title, size_t units = 13);

class MailListItem : public engine::MonoBehaviour {
 public:
  // Below this many days left the days are drawn in the highlight colour.
  static constexpr int32_t kHighlightBelowDays = 8;

  void Init();
  void SetData(const MailInfo* mail, MailComp* page);
  void OnItemClick();
  bool inited() const { return inited_; }
  int64_t mailId() const { return mailId_; }

  engine::Weak<engine::GameObject> Select, NotRead, Read, Attach, Mask;
  engine::Weak<engine::Text> Title, Time, Remain;
  engine::Weak<FontColorSwap> RemainColor;

 private:
  int64_t mailId_ = -1;
  MailComp* page_ = nullptr;
  bool inited_ = false;
};

class MailInfoComp : public engine::MonoBehaviour {
 public:
  static constexpr float kLayoutDelay = 0.2f;

  void Init();
  void SetData(const MailInfo* mail);
  void RefressBtn();
  void OnGetButtonClick();
  void OnDeleteButtonClick();
  int64_t mailId() const { return mailId_; }

  engine::Weak<engine::Text> Title, Sender, Time, Remain, Cont;
  engine::Weak<engine::LoopListView2> Items;
  engine::Weak<engine::Button> Get, Delete;
  engine::Weak<engine::RectTransform> View;

 private:
  engine::LoopListViewItem2* GetAttachItem(engine::LoopListView2* list, int32_t index);
  const MailInfo* Shown() const;
  int64_t mailId_ = -1;
  MailDataMgr* mgr_ = nullptr;
};

class MailComp : public engine::MonoBehaviour {
 public:
  static constexpr const char* kRowTemplate = "Item";

  void Init();
  void ShowUI();
  void RefressUI();
  void RefressMail(int64_t id);
  void SetItem(const MailInfo* mail);
  void OnReadAllButtonClick();
  void OnDeleteAllButtonClick();
  void RefreshButtons();

  engine::Weak<engine::GameObject> Has, None;
  engine::Weak<engine::Text> CountTips;
  engine::Weak<engine::LoopListView2> Rect;
  engine::Weak<MailInfoComp> Detail;
  engine::Weak<engine::Button> ReadAll, DeleteAll;

 protected:
  void OnDestroy() override;

 private:
  engine::LoopListViewItem2* GetMailItem(engine::LoopListView2* list, int32_t index);
  MailDataMgr* mgr() const;
  bool inited_ = false;
};

// The page's component readers for the templates.
void RegisterMailPage();

}  // namespace Game::Hall
