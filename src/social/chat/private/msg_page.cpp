#include "social/chat/private/msg_page.h"

#include <algorithm>
#include <set>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/files/picture_manager.h"
#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_panels.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/outside_text.h"
#include "engine/resources/template.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/cus_ser_window.h"
#include "hall/hall_world.h"
#include "net/protocol/user.pb.h"
#include "social/chat/chat_tools.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_view.h"
#include "social/chat/private/chat_view_parts.h"
#include "social/chat/store/chat_records.h"
#include "social/social_context.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using Trelm_EmojiFramework::Trelm_EmojiTextPro;
using namespace chatview;

namespace {

void RefreshChatRedDot() { RedDotManager::Instance().RefreshRedDot(RedDotType::PrivateChat); }

// Picture addresses that failed in this run: asked again, they would fail again, and every
// failure refreshes the page, which would ask again.
std::set<std::string>& FailedPictures() {
  static std::set<std::string> failed;
  return failed;
}

}  // namespace

// ---- a session row ----

void MsgListItem::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  system = ChildObject(this, "system");
  privateRoot = ChildObject(this, "private");
  select = ChildObject(this, "Select");
  red = ChildObject(this, "Red");
  line = ChildObject(this, "Line");
  delBtn = Child<engine::Button>(this, "private/DelBtn");
  nameText = Child<Trelm_EmojiTextPro>(this, "private/Name");
  head = Child<HeadCtrl>(this, "private/head");
  frame = Child<HeadFrameCtrl>(this, "private/Fram");
  if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnSelect(); });
  if (engine::Button* b = delBtn.Get()) b->onClick.AddListener([this] { OnDelete(); });
  EventManager::Instance().PrivateChatItemClicked.AddListener(this, &MsgListItem::UpdateMarks);
}

void MsgListItem::OnDestroy() {
  EventManager::Instance().PrivateChatItemClicked.RemoveListener(this, &MsgListItem::UpdateMarks);
  if (HeadCtrl* h = head.Get()) h->Release(false);
  if (HeadFrameCtrl* f = frame.Get()) f->Release(false);
}

void MsgListItem::SetData(const std::shared_ptr<ChatSession>& s) {
  session = s;
  UpdateMarks();
  const bool player = s && s->M_sessType == 1;
  Activate(system.Get(), s && !player);
  Activate(privateRoot.Get(), player);
  if (!player) return;
  // The stored name keeps its quotes doubled; shown with one, shortened, in the player form.
  if (Trelm_EmojiTextPro* n = nameText.Get()) n->SetText(VantHelper::OptimizeName(SingleQuotes(s->M_name), kNameWidth));
  if (HeadCtrl* h = head.Get()) h->LoadHead(s->M_headUrl, s->M_headId, true, false);
  if (HeadFrameCtrl* f = frame.Get()) f->PlaySpine(s->M_framId, DefaultHeadFrameType::Common, true, false);
}

void MsgListItem::UpdateMarks() {
  const bool selected = session && mgr_ && mgr_->selUserId == session->M_userId;
  Activate(select.Get(), selected);
  if (engine::Button* b = delBtn.Get()) Activate(b->gameObject(), selected);
  Activate(red.Get(), session && !session->IsRead());
}

void MsgListItem::SetLine(bool show) { Activate(line.Get(), show); }

void MsgListItem::OnSelect() {
  if (!session || !mgr_) return;
  // The row may show a session that was deleted since it was filled.
  auto it = mgr_->sesDic.find(session->M_userId);
  if (it == mgr_->sesDic.end() || it->second != session) {
    Debuger::Warn("MsgListItem: the session of user {0} no longer exists", session->M_userId);
    return;
  }
  if (!mgr_->SetSession(session)) return;
  EventManager::Instance().PrivateChatItemClicked.Invoke();
  RefreshChatRedDot();
}

void MsgListItem::OnDelete() {
  if (!session || !mgr_) return;
  const int64_t partner = session->M_userId;
  ChatDataMgr* mgr = mgr_;
  auto life = mgr->LifeToken();
  UIManager::Instance().ShowUISelect(
      SelectType::NORMAL, "DelPriChatHistory",
      [mgr, life, partner] {
        if (life.expired()) return;
        mgr->DeletePriChat(partner);
        EventManager::Instance().ChatRefresh.Invoke(true);
        ToastManager::ShowToast("DelSucc", true);
      },
      {}, "confirm", "cancel", true, "Chat_Attention", engine::TextAnchor::MiddleCenter);
}

// ---- a system message ----

void SysMsgItem::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  timeText = Child<engine::Text>(this, "time");
  msgText = Child<Trelm_EmojiTextPro>(this, "ProMsg");
  // The service writes these texts: their markup is meant.
  if (Trelm_EmojiTextPro* t = msgText.Get()) t->SetPlayerText(false);
  pictureBox = ChildObject(this, "ProMsg/Bg");
  icon = Child<engine::RawImage>(this, "ProMsg/Bg/Mask/Icon");
  if (engine::GameObject* b = ChildObject(this, "Image")) bubble = b->rectTransform();
  if (auto* b = Child<engine::Button>(this, "ProMsg/Bg")) b->onClick.AddListener([this] { OnPictureClick(); });
}

void SysMsgItem::SetData(const std::shared_ptr<SystemMsg>& m) {
  msg = m;
  if (!m) return;
  if (engine::Text* t = timeText.Get()) {
    Activate(t->gameObject(), m->showTm());
    if (m->showTm()) t->SetText(ChatTools::GetMsgTimeFormat(m->M_timeStamp));
  }
  const std::string text = m->GetText();
  if (text.empty()) Debuger::Warn("SysMsgItem: system message {0} has no text", m->M_mid);
  float w = 0, h = 0;
  if (Trelm_EmojiTextPro* t = msgText.Get()) {
    t->SetText(text);
    w = FitText(*t, kMaxTextWidth);
    h = t->preferredHeight();
  }
  bubbleHeight = textBubbleHeight_ = h + kBubblePadding;
  if (engine::RectTransform* b = bubble.Get()) b->SetSizeDelta({w + kBubblePadding, bubbleHeight});
  gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                           bubbleHeight + kItemPadding);
  Activate(pictureBox.Get(), false);
  if (!m->hasImg() || !mgr_) return;
  const std::string url = m->ImgUrl();
  if (!ChatPictureAddressAllowed(url) || FailedPictures().count(url)) return;
  const int64_t key = m->M_msgId;
  const int64_t ticket = ++loadCount_;
  mgr_->sysImg.insert(key);
  engine::Weak<SysMsgItem> self = this;
  auto life = mgr_->LifeToken();
  ChatDataMgr* mgr = mgr_;
  auto done = [self, key, ticket, mgr, life, url](const std::shared_ptr<engine::Texture2D>& t, bool ok) {
    if (life.expired()) return;
    if (!ok) FailedPictures().insert(url);
    SysMsgItem* me = self.Get();
    // Only the item's newest load counts: a refresh that filled it again started another.
    if (me && me->msg && me->msg->M_msgId == key && me->loadCount_ == ticket) {
      me->OnPicture(t, ok);
      return;
    }
    // The item shows another message now: only the pending mark goes.
    mgr->sysImg.erase(key);
    if (!ok && mgr->sysImg.empty()) EventManager::Instance().ChatRefresh.Invoke(true);
  };
  PictureManager::Instance().LoadPictureOrFail(
      url, nullptr,
      [done, url](PictureManager::Texture t, bool) {
        // A picture without width has no height to scale to: it counts as not loaded.
        const bool ok = t && t->width() > 0;
        if (!ok) Debuger::Warn("SysMsgItem: the picture {0} has no width", engine::LogText(url, 120));
        done(t, ok);
      },
      [done] { done(nullptr, false); });
}

void SysMsgItem::OnPicture(const std::shared_ptr<engine::Texture2D>& texture, bool ok) {
  if (msg && mgr_) mgr_->sysImg.erase(msg->M_msgId);
  if (!ok || !texture || texture->width() <= 0) {
    Activate(pictureBox.Get(), false);
    if (mgr_ && mgr_->sysImg.empty()) EventManager::Instance().ChatRefresh.Invoke(true);
    return;
  }
  if (engine::RawImage* i = icon.Get()) i->SetTexture(texture);
  const float pictureHeight = static_cast<float>(texture->height()) * kPictureWidth / static_cast<float>(texture->width());
  bubbleHeight = textBubbleHeight_ + pictureHeight + 20;
  if (engine::GameObject* box = pictureBox.Get()) box->rectTransform()->SetSizeDelta({kPictureWidth, pictureHeight});
  if (engine::RectTransform* b = bubble.Get()) b->SetSizeDelta({625, bubbleHeight});
  gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                           bubbleHeight + kItemPadding);
  Activate(pictureBox.Get(), true);
}

void SysMsgItem::OnPictureClick() {
  if (!msg) return;
  Report(10101);
  social::SocialContext::loadOperationsPage(msg->M_Url, false, 0);
}

// ---- the system view ----

void SysMsgComp::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  none = ChildObject(this, "None");
  list_ = Child<engine::LoopListView2>(this, "Rect");
  if (auto* b = Child<engine::Button>(this, "Rect/Del")) b->onClick.AddListener([this] { DeleteAll(); });
  if (auto* b = Child<engine::Button>(this, "CusSer")) b->onClick.AddListener([this] { CustomerService(); });
  if (engine::LoopListView2* l = list_.Get()) {
    const auto n = mgr_ ? static_cast<int32_t>(mgr_->sysMsgs.size()) : 0;
    l->InitListView(n, [this](engine::LoopListView2* lv, int32_t i) { return Item(lv, i); });
  }
}

engine::LoopListViewItem2* SysMsgComp::Item(engine::LoopListView2* l, int32_t index) {
  if (!mgr_ || index < 0 || index >= static_cast<int32_t>(mgr_->sysMsgs.size())) return nullptr;
  engine::LoopListViewItem2* item = l->NewListViewItem("Item");
  auto* view = item ? item->gameObject()->GetComponent<SysMsgItem>() : nullptr;
  if (!view) return item;
  view->Init(mgr_);
  view->SetData(mgr_->sysMsgs[static_cast<size_t>(index)]);
  return item;
}

void SysMsgComp::Refress(bool scroll) {
  const auto n = mgr_ ? static_cast<int32_t>(mgr_->sysMsgs.size()) : 0;
  Activate(none.Get(), n == 0);
  engine::LoopListView2* l = list_.Get();
  if (l) Activate(l->gameObject(), n > 0);
  if (n == 0 || !l) return;
  l->SetListItemCount(n, false);
  l->RefreshAllShownItem();
  if (scroll) l->MovePanelToItemIndex(n - 1);
}

void SysMsgComp::DeleteAll() {
  if (!mgr_) return;
  ChatDataMgr* mgr = mgr_;
  auto life = mgr->LifeToken();
  UIManager::Instance().ShowUISelect(
      SelectType::NORMAL, "DelSysMsgs",
      [mgr, life] {
        if (life.expired()) return;
        mgr->DeleteSysAll();
        EventManager::Instance().ChatRefresh.Invoke(true);
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void SysMsgComp::CustomerService() {
  UIManager::Instance().PopUpWindow<CusSerWindow>();
  Report(10159);
}

// ---- the page ----

int32_t MsgComp::RowCount() const {
  if (!mgr_) return 0;
  const bool cusSer = HallWorld::UserData && HallWorld::UserData->isCusSer;
  return std::min(static_cast<int32_t>(mgr_->chatSess.size()), cusSer ? kMaxRowsCusSer : kMaxRows);
}

void MsgComp::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  sys_ = Child<SysMsgComp>(this, "System");
  chat_ = Child<ChatMsgComp>(this, "Chat");
  list_ = Child<engine::LoopListView2>(this, "List");
  if (SysMsgComp* s = sys_.Get()) s->Init(mgr_);
  if (ChatMsgComp* c = chat_.Get()) c->Init(mgr_);
  if (engine::LoopListView2* l = list_.Get())
    l->InitListView(RowCount(), [this](engine::LoopListView2* lv, int32_t i) { return Row(lv, i); });
  Activate(gameObject(), false);
  EventManager::Instance().ChatRefresh.AddListener(this, &MsgComp::OnPriChat);
  EventManager::Instance().PrivateChatItemClicked.AddListener(this, &MsgComp::OnSelected);
}

void MsgComp::OnDestroy() {
  // The page owns both events while it lives.
  EventManager::Instance().ChatRefresh.RemoveAllListeners();
  EventManager::Instance().PrivateChatItemClicked.RemoveAllListeners();
}

engine::LoopListViewItem2* MsgComp::Row(engine::LoopListView2* l, int32_t index) {
  if (!mgr_ || index < 0 || index >= static_cast<int32_t>(mgr_->chatSess.size())) return nullptr;
  engine::LoopListViewItem2* item = l->NewListViewItem("Item");
  auto* row = item ? item->gameObject()->GetComponent<MsgListItem>() : nullptr;
  if (!row) return item;
  row->Init(mgr_);
  row->SetData(mgr_->chatSess[static_cast<size_t>(index)]);
  row->SetLine(static_cast<size_t>(index) + 1 != mgr_->chatSess.size());
  return item;
}

void MsgComp::ShowPage(bool show) {
  if (!show) {
    if (ChatMsgComp* c = chat_.Get()) c->SetShow(false);
    Activate(gameObject(), false);
    return;
  }
  if (mgr_) mgr_->SetSelLast();
  Activate(gameObject(), true);
  OnPriChat(true);
}

void MsgComp::OnPriChat(bool scroll) {
  if (!gameObject()->activeInHierarchy()) return;
  if (engine::LoopListView2* l = list_.Get()) {
    l->SetListItemCount(RowCount(), true);
    l->RefreshAllShownItem();
    if (scroll && RowCount() > 0) l->MovePanelToItemIndex(0);
  }
  ShowRight(scroll);
}

void MsgComp::OnSelected() {
  if (gameObject()->activeInHierarchy()) ShowRight(true);
}

void MsgComp::ShowRight(bool scroll) {
  const bool system = !mgr_ || mgr_->selUserId == ChatDataMgr::kSystemUserId || !mgr_->SelSes();
  SysMsgComp* s = sys_.Get();
  ChatMsgComp* c = chat_.Get();
  if (system) {
    if (c) c->SetShow(false);
    if (s) {
      Activate(s->gameObject(), true);
      s->Refress(scroll);
    }
    return;
  }
  if (s) Activate(s->gameObject(), false);
  if (c) {
    c->SetShow(true);
    c->Refress(scroll);
  }
}

void MsgComp::SetSelect(const KorvelDomino::User::PlayerSimpleInfo* info) {
  if (!mgr_ || !mgr_->IsOpen()) return;
  std::shared_ptr<ChatSession> ses = info ? mgr_->SeekSess(*info) : mgr_->SelSes();
  if (!ses) {
    auto it = mgr_->sesDic.find(ChatDataMgr::kSystemUserId);
    if (it != mgr_->sesDic.end()) ses = it->second;
  }
  if (ses) mgr_->SetSession(ses);
  OnPriChat(true);
  RefreshChatRedDot();
}

// ---- registrations ----

void RegisterMessagePage() {
  Trelm_EmojiFramework::RegisterEmojiTemplateReaders();
  Trelm::Chat::RegisterQuickChatTemplateReaders();
  auto plain = [](const char* type, auto add) {
    if (!engine::ComponentRegistry::IsRegistered(type))
      engine::ComponentRegistry::Register(type, [add](const engine::ComponentSettings&) {
        return engine::ComponentSetup([add](engine::GameObject& go) { add(go); });
      });
  };
  plain("MsgComp", [](engine::GameObject& go) { go.AddComponent<MsgComp>(); });
  plain("MsgListItem", [](engine::GameObject& go) { go.AddComponent<MsgListItem>(); });
  plain("SysMsgComp", [](engine::GameObject& go) { go.AddComponent<SysMsgComp>(); });
  plain("SysMsgItem", [](engine::GameObject& go) { go.AddComponent<SysMsgItem>(); });
  plain("ChatMsgComp", [](engine::GameObject& go) { go.AddComponent<ChatMsgComp>(); });
  plain("ChatMsgItem", [](engine::GameObject& go) { go.AddComponent<ChatMsgItem>(); });
  plain("MsgPrivateRoom", [](engine::GameObject& go) { go.AddComponent<MsgPrivateRoom>(); });
  plain("MsgShare", [](engine::GameObject& go) { go.AddComponent<MsgShare>(); });
  plain("Trelm_EmojiInputFiledPro",
        [](engine::GameObject& go) { go.AddComponent<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro>(); });
}

}  // namespace Game::Hall
