#include "hall/hall_window_fixture.h"

#include <memory>

#include "core/app_config.h"
#include "core/localization.h"

#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/framework/window_registry.h"

namespace halltest {

using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;
using Trelm::UIFramwork::WindowRegistry;

namespace {
// A feature window that only stands on screen.
class FeatureStandIn : public WindowBase {};
}  // namespace

const std::vector<std::string>& HallWindowTest::FeatureWindows() {
  namespace N = HallWindowNames;
  static const std::vector<std::string> names{
      N::UserInfo,         N::Shop,     N::AccountSecurity, N::GameSetting, N::EventRoot, N::Social,
      N::Rank,             N::Skin,     N::ExchangeStore,   N::OperationsWeb, N::OperationsDiscount,
      N::OperationsIntroduce, N::DiscountPackage, N::Pass,  N::Segment,     N::LudoSelect, N::CreateRoom,
      N::ItemsGet,         N::LevelUp,  N::LoginFeedBack};
  return names;
}

void HallWindowTest::SetUp() {
  for (const auto& name : FeatureWindows()) {
    extraWindows.emplace_back(name, 160);
    // Registration precedes the base set-up because the login's start-up sequence can already open
    // these windows.
    WindowRegistry::Register(name, [] { return std::shared_ptr<WindowBase>(std::make_shared<FeatureStandIn>()); });
  }
  SignedInHallTest::SetUp();
  // A fatal assertion in the base set-up only leaves that function, so without this check the code
  // below would run on a half-built hall.
  if (HasFatalFailure()) return;
  ASSERT_NE(hall(), nullptr);
  for (const auto& name : FeatureWindows())
    HallWindowLinks::SetHandOver(name, [this, name](WindowBase*, const std::any& arg) { opened.push_back({name, arg}); });

  using H = HallWindowHooks;
  H::activityList = [this] { return activities; };
  H::signInServerDate = [this] { return serverDate; };
  // Shares `serverDate` with the hook above: when unset, that one answers nullopt and this one an
  // empty string.
  H::signInNetTime = [this] { return serverDate.value_or(""); };
  // A type missing from the map answers 0 and is not inserted: with {{8, 1}}, type 8 gives 1 and
  // type 2 gives 0.
  H::activityRedPoint = [this](int32_t type) { return redPoints.count(type) ? redPoints.at(type) : 0; };
  H::sevenRewardCount = [this] { return sevenCount; };
  // Writes back to the field, so a test can both preset the remembered count and check what the
  // sequence left there.
  H::setSevenRewardCount = [this](int32_t v) { sevenCount = v; };
  H::dailyRewardCount = [this] { return dailyCount; };
  H::setDailyRewardCount = [this](int32_t v) { dailyCount = v; };
  H::sendActivityRedPoint = [this](int32_t arg) { calls.push_back("sendActivityRedPoint " + std::to_string(arg)); };
  H::activityLoggedOut = [this] { return activityLoggedOut; };
  H::clearActivityLoggedOut = [this] { activityLoggedOut = false; };
  H::selectOperations = [this](int32_t entrance, int32_t type) -> std::optional<OperationsInfo> {
    auto it = operations.find({entrance, type});
    if (it == operations.end()) return std::nullopt;
    return it->second;
  };
  H::setupOperationsButton = [this](engine::Button*, int32_t entrance, int32_t type) {
    calls.push_back("setupOperations " + std::to_string(entrance) + " " + std::to_string(type));
  };
  // The call is recorded before the answer, so a refused load still shows up in `calls`.
  H::loadDiscountForm = [this](const std::string& id, const std::string& form) {
    calls.push_back("loadDiscountForm " + id + " " + form);
    return discountFormLoads;
  };
  H::passRedPoint = [this] { return pass; };
  H::needBankruptHelp = [this](int64_t) { return needsHelp; };
  H::sendBankruptRequest = [this] { calls.push_back("sendBankruptRequest"); };
  H::segmentInitShow = [this](engine::GameObject*, const SegmentRankHallData&, bool flag) {
    calls.push_back(std::string("segmentInitShow ") + (flag ? "true" : "false"));
  };
  H::segmentChangeLan = [this](engine::GameObject*) { calls.push_back("segmentChangeLan"); };
  H::resetRankData = [this] { calls.push_back("resetRankData"); };
  H::friendRoomConfigReady = [this] { return friendRoomReady; };
  H::checkMailRedDot = [this] { calls.push_back("checkMailRedDot"); };
  H::requestSocialMessages = [this] { calls.push_back("requestSocialMessages"); };
  H::requestPrivateChatToken = [this] { calls.push_back("requestPrivateChatToken"); };
  H::closePrivateChat = [this] { calls.push_back("closePrivateChat"); };
  // Keeps three characters of the number: 1.5 prints as "1.500000" and is recorded as "1.5". From
  // 10 upward the decimal would be lost.
  H::fadeInMusic = [this](const std::string& path, float s) {
    calls.push_back("fadeInMusic " + path + " " + std::to_string(s).substr(0, 3));
  };
  H::trackEvent = [this](const std::string& name) { calls.push_back("trackEvent " + name); };

  // The login's own start-up sequence and the hall entry's pop-up start play out first.
  Run(1.5f);
  // Closing comes before clearing, since hiding a window can let the pop-up stack open and record
  // another.
  CloseFeatureWindows();
  calls.clear();
  opened.clear();
  log.Clear();
}

// Language and region live in singletons that outlast the test, so they are put back for the next
// one.
void HallWindowTest::TearDown() {
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
  AppConfig::Instance().AppRegion = AppRegion::India;
  SignedInHallTest::TearDown();
}

// Looked up on every call, so it follows a destroyed and recreated window. `d()` dereferences the
// result unchecked and needs the window to exist.
HallWindow* HallWindowTest::hall() const { return UIManager::Instance().GetWindw<HallWindow>(); }

void HallWindowTest::Reshow(float run) {
  UIManager::Instance().HideWindow(hall());
  UIManager::Instance().PopUpWindow<HallWindow>();
  Run(run);
}

void HallWindowTest::CloseFeatureWindows() {
  // One pass is not enough: hiding a window may bring up a stacked one whose name the loop has
  // already gone by. Four passes bound the work, and a longer chain could leave a window open.
  for (int pass = 0; pass < 4; ++pass)
    for (const auto& name : FeatureWindows())
      if (WindowBase* w = UIManager::Instance().GetWindw(name); w && w->Visible) UIManager::Instance().HideWindow(w);
}

std::vector<std::string> HallWindowTest::OpenedNames() const {
  std::vector<std::string> out;
  for (const auto& o : opened) out.push_back(o.name);
  return out;
}

}  // namespace halltest
