// The social window's mail page from the real packed template, opened by the settings window's
// mail button, with the box served by the loopback mail paths; rows made by the list view, taps
// injected, screenshots checked by pixels.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "mail_fixture.h"
#include "social/chat/private/msg_page.h"
#include "social/friends/teman_window.h"
#include "social/mail/mail_page.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/widgets/list_items.h"

namespace mailtest {
namespace {

using Game::Hall::MailComp;
using Game::Hall::MailInfoComp;
using Game::Hall::MailListItem;
using Game::Hall::TemanWindow;
using json = nlohmann::json;

// Drives the mail page as a user would: the mails go to the loopback server first, because opening
// the page is what fetches them. OpenMail presses the settings window's hook and returns the page,
// SettleSelection waits for the first mail's details, and Row and Tap then act on what the list
// shows. Waits look at the server's request count or at the client's mail box, and a Frame follows
// so the page catches up before it is read. The title-cut test stands apart and uses no window. On
// treats a null object as not shown.
bool On(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
// Takes weak references to both kinds: a game object is asked directly, a component through the
// object it sits on. An empty reference counts as off, and so does an object whose own flag is set
// under a hidden parent.
template <class T>
bool On(const engine::Weak<T>& w) {
  if constexpr (std::is_base_of_v<engine::GameObject, T>)
    return On(w.Get());
  else
    return w && On(w->gameObject());
}

class MailPageTest : public MailTest {
 protected:
  void SetUp() override {
    CopyWindows({"TemanWindow"});
    CopyContent(Game::Hall::kMsgPageTemplate);
    // BulkButtonsFollowTheBox expects this value word for word when delete-all is refused.
    moreToasts = R"({"key": "HaveUnreadEmails", "value": "Read every mail first", "toastEnum": 0, "showErrorCode": false})";
    moreTexts = R"({"Key": "MailCountTips", "value": "Mails {0}/{1}"}, {"Key": "PassNDays", "value": "Days"})";
    MailTest::SetUp();
    // A fatal assertion in the base set-up returns from that function alone, so without this check
    // the set-up would carry on over a half-built fixture.
    if (HasFatalFailure()) return;
    // Tap injects its clicks here, so no test can tap before this line has run.
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // The settings window's mail button: the social window opens on its mail page, which fetches.
  MailComp* OpenMail() {
    // Counted before the opening, so that the wait below is for a new request: with none asked so
    // far it waits for the first, with one for the second.
    const size_t n = Asked(MailServer::kFindMailListPath);
    Game::Hall::HallHooks::openSocialMail();
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. A missed request is recorded and the function goes on.
    EXPECT_TRUE(Served(MailServer::kFindMailListPath, n + 1));
    Frame();
    auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<TemanWindow>();
    // A window that is missing or hidden gives null, as does a page without its component, so
    // callers assert the pointer before using it.
    if (!w || !w->Visible) return nullptr;
    auto* place = w->dataComponent()->MailMailComp.Get();
    return place ? place->GetComponent<MailComp>() : nullptr;
  }
  // The mail shown first is selected, which reads its details.
  void SettleSelection(std::int64_t first) {
    // No tap is made: the page selects its first mail by itself. The mail is looked up again at
    // each poll, since Find gives null as long as the box does not hold it.
    ASSERT_TRUE(Until([&] { return box()->Find(first) && box()->Find(first)->isRead; }));
    Frame();
  }
  // Walks the items the list shows at this moment, in list order. Inactive items and items of
  // another kind are left out, and a page without its list gives an empty result.
  std::vector<MailListItem*> Rows(MailComp* page) {
    std::vector<MailListItem*> out;
    auto* list = page->Rect.Get();
    for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i))
        if (item->gameObject()->activeInHierarchy())
          if (auto* r = item->GetComponent<MailListItem>()) out.push_back(r);
    return out;
  }
  MailListItem* Row(MailComp* page, std::int64_t id) {
    for (auto* r : Rows(page))
      if (r->mailId() == id) return r;
    // Null for a mail without a shown row; passed on to Tap, it fails the assertion there.
    return nullptr;
  }
  engine::Vector2 ScreenCentre(engine::GameObject* obj) {
    // The layout is brought up to date first, or the corners could be those from before the last
    // change.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    obj->rectTransform()->GetWorldCorners(c);
    // Corners 0 and 2 are opposite ones, bottom left and top right, so their middle is the centre
    // whatever the pivot: (100, 40) and (300, 80) give (200, 60).
    const auto a = engine::RectTransformUtility::WorldToScreenPoint(ui().UICamera(), c[0]);
    const auto b = engine::RectTransformUtility::WorldToScreenPoint(ui().UICamera(), c[2]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  // The click goes to a screen position and not to the component itself, so the component's centre
  // must be on screen with nothing lying over it. A null component ends the tap, not the calling
  // test.
  void Tap(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    es->InjectClick(ScreenCentre(c->gameObject()));
    Frame();
  }
  static ServerMail Titled(ServerMail m, const std::string& title) {
    // Both language ids get the same title, so the text shown does not depend on which of the two
    // is in use.
    m.title = json::array({{{"languageId", 1}, {"content", title}}, {{"languageId", 2}, {"content", title}}});
    return m;
  }
  // Screen pixels of a rectangle whose red (or green) clearly leads the other channels.
  static int Tinted(const engine::Texture2D& shot, engine::RectInt r, bool red) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const auto p = shot.GetPixel32(x, y);
        const int lead = red ? p.r : p.g, a = red ? p.g : p.r, b = p.b;
        // The leading channel must be bright and well ahead of both others, which leaves out greys
        // and whites. (200, 90, 80) counts as red; (200, 150, 80) counts as neither, red leading
        // green by just 50.
        if (lead > 120 && lead > a + 60 && lead > b + 40) ++n;
      }
    return n;
  }

  engine::EventSystem* es = nullptr;
};

// Thirteen units are kept: a title of 13 stays as it is, one of 14 loses its last unit and gets
// three dots. An emoji is four bytes in these strings but two units, so after eleven letters it
// fills units 12 and 13 of the count and is kept, while after twelve it would be split and is
// dropped whole.
TEST(MailTitleCut, CountsUtf16UnitsAndKeepsSurrogatePairsWhole) {
  struct Case {
    const char* title;
    const char* shown;
  };
  for (const Case& c : {Case{"Thirteen char", "Thirteen char"}, Case{"Fourteen chars", "Fourteen char..."},
                        // The emoji takes units 12 and 13: the cut moves before it.
                        Case{"abcdefghijkl\xF0\x9F\x98\x80x", "abcdefghijkl..."},
                        // Ending on unit 13 exactly, the emoji stays whole.
                        Case{"abcdefghijk\xF0\x9F\x98\x80x", "abcdefghijk\xF0\x9F\x98\x80..."},
                        Case{"\xE6\xBC\xA2\xE5\xAD\x97 short", "\xE6\xBC\xA2\xE5\xAD\x97 short"}, Case{"", ""}}) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(Game::Hall::MailTitleCut(c.title), c.shown);
  }
}

TEST_F(MailPageTest, AnEmptyBoxShowsOnlyNone) {
  mail->SetMails({});
  auto* page = OpenMail();
  ASSERT_NE(page, nullptr);
  Frame(0.5f);
  EXPECT_TRUE(On(page->None));
  // The objects' own flags are read here, so a hidden parent can't make these checks pass.
  EXPECT_FALSE(page->Has->activeSelf());
  EXPECT_FALSE(page->ReadAll->gameObject()->activeSelf());
  EXPECT_FALSE(page->DeleteAll->gameObject()->activeSelf());
  Frame(0);
  auto shot = testsupport::Screenshot("social_mail_empty");
  ASSERT_NE(shot, nullptr);
  auto* label = page->None->transform()->Find("NoneLabel")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(testsupport::DrawsText(label, "No mail", testsupport::Ink::LighterThan(120)));
  // Where the list would be, the page's plain background.
  const auto c = ScreenCentre(page->Rect->gameObject());
  const auto p = shot->GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y));
  // The sum must stay below 180, a mean of 60 a channel: a dark (50, 55, 60) passes with 165, a
  // light row drawn there would not.
  EXPECT_LT(p.r + p.g + p.b, 3 * 60);
}

TEST_F(MailPageTest, RowsShowTitlesDaysAndMarks) {
  const std::string emoji = "abcdefghijkl\xF0\x9F\x98\x80x";
  // The half days keep the expected text steady while the test runs: 7.5 days less a few seconds
  // still shows as 7 days, where exactly 7 would drop to 6.
  mail->SetMails({Titled(Mail(1, 1, 7.5, false, false, json::array({Award(1001, 5)})), "Thirteen char"),
                  Titled(Mail(2, 2, 8.5, false, false, json::array({Award(1001, 5)})), "Fourteen chars"),
                  Titled(Mail(3, 3, 20.5, true, true), emoji)});
  auto* page = OpenMail();
  ASSERT_NE(page, nullptr);
  SettleSelection(1);
  EXPECT_EQ(box()->nowId, 1);
  ASSERT_EQ(Rows(page).size(), 3u);
  struct Case {
    std::int64_t id;
    const char* title;
    const char* days;
    bool high, select, read, attach, mask;
  };
  // Mail 1 was served unread and counts as read through its selection, and mail 2 stays unread.
  // Mail 3 came read and received, which gives it the mask, and has nothing attached. The
  // highlight is on at 7 days and off at 8.
  const std::vector<Case> cases{
      {1, "Thirteen char", "7 days", true, true, true, true, false},
      {2, "Fourteen char...", "8 days", false, false, false, true, false},
      {3, "abcdefghijkl...", "20 days", false, false, true, false, true},
  };
  Frame(0.5f);
  Frame(0);
  // One picture serves the three rows, so nothing may change the page between here and the pixel
  // checks in the loop.
  auto shot = testsupport::Screenshot("social_mail_rows");
  ASSERT_NE(shot, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto* r = Row(page, c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Title->text(), c.title);
    EXPECT_EQ(r->Remain->text(), c.days);
    EXPECT_EQ(On(r->Select), c.select);
    EXPECT_EQ(On(r->Read), c.read);
    EXPECT_EQ(On(r->NotRead), !c.read);
    EXPECT_EQ(On(r->Attach), c.attach);
    EXPECT_EQ(On(r->Mask), c.mask);
    // The days in the highlight (red) or the normal (green) colour, on screen.
    const auto rect = testsupport::ScreenRectOf(r->Remain.Get());
    const int red = Tinted(*shot, rect, true), green = Tinted(*shot, rect, false);
    // The wanted colour must be there and the other absent, so text in the wrong colour fails
    // twice. The masked row is checked by its texts and flags, not by pixels.
    if (c.high) {
      EXPECT_GT(red, 8);
      EXPECT_EQ(green, 0);
    } else if (!c.mask) {
      EXPECT_GT(green, 8);
      EXPECT_EQ(red, 0);
    }
    if (!c.mask) {
      EXPECT_TRUE(testsupport::DrawsText(r->Title.Get(), c.title, testsupport::Ink::LighterThan(150)));
    }
  }
  EXPECT_TRUE(testsupport::DrawsText(page->CountTips.Get(), "Mails 3/99", testsupport::Ink::LighterThan(120)));
}

TEST_F(MailPageTest, BulkButtonsFollowTheBox) {
  // Two unread mails, nothing left to receive: the first shown is read by its selection.
  mail->SetMails({Mail(1, 1, 10, false, true), Mail(2, 2, 10, false, true)});
  auto* page = OpenMail();
  ASSERT_NE(page, nullptr);
  SettleSelection(1);
  EXPECT_FALSE(On(page->ReadAll));
  EXPECT_TRUE(On(page->DeleteAll));
  Tap(page->DeleteAll.Get());
  EXPECT_EQ(ToastText(), "Read every mail first");
  // No request at all: the refusal comes from the client, which still knows mail 2 as unread.
  EXPECT_EQ(Asked(MailServer::kDeleteAllPath), 0u);
  EXPECT_EQ(box()->GetCnt(), 2);
  HideToast();
  // The other row tapped: it is read, and delete-all now asks the server.
  Tap(Row(page, 2));
  ASSERT_TRUE(Until([&] { return box()->Find(2)->isRead; }));
  Frame();
  EXPECT_EQ(box()->nowId, 2);
  Tap(page->DeleteAll.Get());
  ASSERT_TRUE(Served(MailServer::kDeleteAllPath));
  Frame();
  EXPECT_EQ(box()->GetCnt(), 0);
  EXPECT_TRUE(On(page->None));
  EXPECT_FALSE(page->Has->activeSelf());
}

TEST_F(MailPageTest, ReceiveAllShowsWhileAttachmentsWait) {
  mail->SetMails({Mail(1, 1, 10, false, false, json::array({Award(1001, 5)})), Mail(2, 2, 10, true, true)});
  auto* page = OpenMail();
  ASSERT_NE(page, nullptr);
  SettleSelection(1);
  EXPECT_TRUE(On(page->ReadAll));
  EXPECT_FALSE(On(page->DeleteAll));
  Frame(0.5f);
  Frame(0);
  auto shot = testsupport::Screenshot("social_mail_receive_all");
  ASSERT_NE(shot, nullptr);
  const auto c = ScreenCentre(page->ReadAll->gameObject());
  // Taken 60 pixels left of the centre, to meet the button's own colour and not its label in the
  // middle.
  const auto p = shot->GetPixel32(static_cast<int>(c.x) - 60, static_cast<int>(c.y));
  EXPECT_GT(p.r, 200) << "the orange receive-all button is drawn";
  Tap(page->ReadAll.Get());
  ASSERT_TRUE(Served(MailServer::kReceiveAllPath));
  Frame();
  // The server's answer marks the mail as received, and with nothing left to receive the two bulk
  // buttons change places.
  EXPECT_TRUE(box()->Find(1)->isGet);
  EXPECT_FALSE(On(page->ReadAll));
  EXPECT_TRUE(On(page->DeleteAll));
}

TEST_F(MailPageTest, DetailsShowGetOrDeleteAndTheAttachments) {
  mail->SetMails({Mail(1, 1, 10.5, false, false, json::array({Award(1, 50), Award(2, 3, 4320)})),
                  Mail(2, 2, 10, true, true)});
  auto* page = OpenMail();
  ASSERT_NE(page, nullptr);
  SettleSelection(1);
  // The attachments come with the details; until then items holds no value, which is different
  // from an empty list.
  ASSERT_TRUE(Until([&] { return box()->Find(1)->items.has_value(); }));
  Frame();
  // Kept through the whole test: the same detail view is filled again when mail 2 is tapped
  // further down.
  auto* d = page->Detail.Get();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mailId(), 1);
  EXPECT_EQ(d->Title->text(), "Mail 1");
  EXPECT_EQ(d->Cont->text(), "Body of 1");
  EXPECT_EQ(d->Sender->text(), "Korvel");
  EXPECT_EQ(d->Remain->text(), "10 days");
  EXPECT_TRUE(On(d->Get));
  EXPECT_FALSE(On(d->Delete));
  ASSERT_TRUE(On(d->Items));
  std::vector<std::string> nums;
  for (int32_t i = 0; i < d->Items->ShownItemCount(); ++i)
    if (auto* cell = d->Items->GetShownItemByIndex(i)->GetComponent<ItemComp>()) nums.push_back(cell->numText->text());
  // The exact match also fixes the number of cells at two, which lets the loop below use a cell's
  // index for its text in nums.
  EXPECT_EQ(nums, (std::vector<std::string>{"50", "3 Days"}));
  Frame(0.25f);
  Frame(0);
  auto shot = testsupport::Screenshot("social_mail_detail");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::DrawsText(d->Title.Get(), "Mail 1", testsupport::Ink::LighterThan(150)));
  auto* getLabel = d->Get->transform()->Find("GetLabel")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(testsupport::DrawsText(getLabel, "Get", testsupport::Ink::LighterThan(180)));
  for (int32_t i = 0; i < d->Items->ShownItemCount(); ++i) {
    auto* cell = d->Items->GetShownItemByIndex(i)->GetComponent<ItemComp>();
    // The item's picture from the item atlas covers the cell's centre, not the cell's grey.
    ASSERT_TRUE(cell->icon && cell->icon->sprite());
    const auto ic = ScreenCentre(cell->icon->gameObject());
    const auto px = shot->GetPixel32(static_cast<int>(ic.x), static_cast<int>(ic.y));
    // Fails when all three channels are within 8 of the cell's grey: (66, 70, 90) is the bare
    // cell, while (66, 70, 130) passes on its blue.
    EXPECT_FALSE(std::abs(px.r - 64) < 8 && std::abs(px.g - 69) < 8 && std::abs(px.b - 89) < 8) << i;
    EXPECT_TRUE(testsupport::DrawsText(cell->numText.Get(), nums[static_cast<size_t>(i)], testsupport::Ink::LighterThan(150)));
  }
  // Received: the button turns to Delete, and the cells show their claimed mark.
  Tap(d->Get.Get());
  ASSERT_TRUE(Served(MailServer::kReceivePath));
  Frame();
  EXPECT_TRUE(box()->Find(1)->isGet);
  EXPECT_FALSE(On(d->Get));
  EXPECT_TRUE(On(d->Delete));
  // A rewards window that came up is closed first, as the next tap goes by screen position and
  // could land on it.
  if (auto* w = Rewards()) w->OnSureButtonClick();
  Frame();
  // A mail without attachments, received: no cells, Delete; tapped, the mail goes.
  Tap(Row(page, 2));
  // Both are waited for: the box's current mail and the mail the detail view shows are separate
  // values, and the checks below read the view.
  ASSERT_TRUE(Until([&] { return box()->nowId == 2 && d->mailId() == 2; }));
  Frame();
  EXPECT_FALSE(On(d->Items));
  EXPECT_TRUE(On(d->Delete));
  EXPECT_FALSE(On(d->Get));
  Tap(d->Delete.Get());
  ASSERT_TRUE(Served(MailServer::kDeletePath));
  Frame();
  EXPECT_EQ(box()->Find(2), nullptr);
}

}  // namespace
}  // namespace mailtest
