// The Android side's messages back, injected through the runtime stand-in and delivered at the
// next frame: microphone answers at the tables, saved refusals, debug lines, pictures stored
// from Base64, share result codes and the share event bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <thread>

#include "core/crypto/primitives.h"
#include "core/pref_keys.h"
#include "device/android_call_receive.h"
#include "device/native_event_ctrl.h"
#include "device_fixture.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "support/command_line.h"
#include "support/packed_content.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using platform::AndroidBridge;

class CallReceiveTest : public BridgeTest {
 protected:
  CallReceiveTest() {
    // Messages are addressed by object name, so both objects must carry exactly the bridge's
    // constants, or SendToGame finds no receiver.
    engine::GameObject* go = engine::GameObject::Create(AndroidBridge::kCallReceiveObject);
    receiver = go->AddComponent<AndroidCallReceive>();
    engine::GameObject::Create(AndroidBridge::kNativeCallBackObject)->AddComponent<NativeCallBackRecvConter>();
  }
  // The Android side sends; the game sees it at the next frame.
  void Send(const std::string& method, const std::string& text,
            const std::string& object = AndroidBridge::kCallReceiveObject) {
    AndroidBridge::SendToGame(object, method, text);
    Drain();
  }
  // The stored copies once the pool has written them and their log lines reached the main thread.
  std::vector<fs::path> Stored() {
    // The order matters: draining before the wait would miss lines posted by tasks that are still
    // running.
    engine::TaskPool::Shared().WaitIdle();
    engine::MainThreadQueue::Instance().Drain();
    std::vector<fs::path> out;
    std::error_code ec;
    // With an error_code, a folder that does not exist yet gives an empty list instead of an
    // exception. The order of the entries is unspecified, so a caller that needs one must sort.
    for (const auto& e : fs::directory_iterator(receiver->LoaclTexturePath, ec)) out.push_back(e.path());
    return out;
  }
  // Owned by its game object, not by the fixture.
  AndroidCallReceive* receiver = nullptr;
};

// A picture whose pixels differ everywhere, as PNG or JPG bytes in Base64.
std::shared_ptr<engine::Texture2D> Pattern(int w, int h) {
  auto t = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h);
  // The channels wrap at 256: column 36 gives red 252, column 37 gives 259, stored as 3. The
  // slower blue ramp over x + y tells apart places where red and green repeat.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = engine::Color32(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3),
                                                           static_cast<uint8_t>((x + y) / 5), 255);
  t->SetPixels32(px);
  t->Apply();
  return t;
}
std::string Base64Of(const std::vector<uint8_t>& bytes) { return core::crypto::Base64Encode(bytes.data(), bytes.size()); }

TEST_F(CallReceiveTest, TheReceiverKnowsItsFolders) {
  const std::string data = engine::Application::persistentDataPath;
  EXPECT_EQ(AndroidCallReceive::instance, receiver);
  EXPECT_EQ(receiver->LoaclTexturePath, data + "/UpLoadTexture/");
  EXPECT_EQ(receiver->filePath, data + "/CustomEmoji/");
  EXPECT_EQ(receiver->customEmojiFilePath, "file://" + data + "/CustomEmoji/");
  // A small texture of width 10 is there before any picture has arrived.
  ASSERT_NE(receiver->photoTexture, nullptr);
  EXPECT_EQ(receiver->photoTexture->width(), 10);
}

TEST_F(CallReceiveTest, MicrophoneAnswersReachTheTableOfTheWorld) {
  struct Row {
    WorldEnum world;
    bool watching;
    std::string method, text;
    // The table hooks expected, in order; an empty list means that the answer reaches no table.
    std::vector<std::string> hooks;
    // Whether the answer counts as a refusal to remember: it sets both the saved first-refusal
    // mark and the re-join flag.
    bool refusal;
  };
  // A grant opens the microphone of the world's table, but not for someone watching Ludo and not
  // in the hall. A refusal closes it even while watching, and outside Ludo it goes to the Domino
  // hook, the hall included. The iOS failure closes the table's microphone but is not remembered,
  // and a bare "granted" matches neither iOS answer.
  const std::vector<Row> rows = {
      {WorldEnum::LudoWorld, false, "MicrophoneChange", "true", {"openLudoMicro"}, false},
      {WorldEnum::LudoWorld, true, "MicrophoneChange", "true", {}, false},
      {WorldEnum::DominoWorld, false, "MicrophoneChange", "true", {"openDominoMicro"}, false},
      {WorldEnum::HallWorld, false, "MicrophoneChange", "true", {}, false},
      {WorldEnum::LudoWorld, true, "MicrophoneChange", "false", {"closeLudoMicro"}, true},
      {WorldEnum::DominoWorld, false, "MicrophoneChange", "forbid", {"closeDominoMicro"}, true},
      {WorldEnum::HallWorld, false, "MicrophoneChange", "forbid", {"closeDominoMicro"}, true},
      {WorldEnum::DominoWorld, false, "IOSMicrophoneStatus", "granted success", {"openDominoMicro"}, false},
      {WorldEnum::LudoWorld, false, "IOSMicrophoneStatus", "granted failed", {"closeLudoMicro"}, false},
      {WorldEnum::DominoWorld, false, "IOSMicrophoneStatus", "granted failed", {"closeDominoMicro"}, false},
      {WorldEnum::DominoWorld, false, "IOSMicrophoneStatus", "granted", {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.method + " " + row.text + " in world " + std::to_string(static_cast<int>(row.world)));
    WorldManager::curWorldEnum = row.world;
    device.watching = row.watching;
    device.hookCalls.clear();
    // The saved mark and the flag outlast a row. Deleted and reset here, they read 0 and false
    // unless this row's message sets them.
    engine::PlayerPrefs::DeleteKey(PPDefine::FirstMicroDeny);
    VoiceManager::Instance().rejoinAfterMicGrant = false;
    log.Clear();

    // Sent without the Send helper, which would drain at once and hide whether the hook ran too
    // early.
    AndroidBridge::SendToGame(AndroidBridge::kCallReceiveObject, row.method, row.text);
    EXPECT_TRUE(device.hookCalls.empty());  // not before the next frame
    Drain();
    EXPECT_EQ(device.hookCalls, row.hooks);
    // Taken from the text and not from the hooks: a grant in the hall, or while watching Ludo,
    // calls no hook and still asks for the re-join.
    const bool granted = row.text == "true" || row.text == "granted success";
    // A grant re-joins the voice channel (no adapter is in this scene: the front says so).
    EXPECT_EQ(log.Contains("VoiceManager.ReJoinChannel"), granted);
    EXPECT_EQ(VoiceManager::Instance().rejoinAfterMicGrant, row.refusal);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::FirstMicroDeny), row.refusal ? 1 : 0);
  }
}

TEST_F(CallReceiveTest, RefusalsForGoodAreSavedAndDebugLinesLogged) {
  // One message carries a text and the next carries none; both save 1, so the payload plays no
  // part.
  Send("SaveFrobid", "ignored");
  Send("SavePhotoFrobid", "");
  // The {0} must come out as it went in: a message from outside is not to be treated as a format
  // string.
  Send("VantDebug", "permission dialog {0} shown");
  Send("GetPhoto", "/sdcard/DCIM/a.png");
  EXPECT_TRUE(log.Contains("[Jar--->]:permission dialog {0} shown"));
  EXPECT_TRUE(log.Contains("Get Image:/sdcard/DCIM/a.png"));
  // The marks are read after a restart, so they must have reached the stored preferences and not
  // just memory.
  Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::UserVoiceForbid), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PPDefine::UserPhotoForbid), 1);
}

TEST_F(CallReceiveTest, MessagesWithoutReceiverAreLogged) {
  Send("NoSuchMethod", "x");
  // Two different misses: above, the object exists but has no such method; here the object itself
  // is not found. Each has its own log line.
  Send("MicrophoneChange", "true", "NoSuchObject");
  EXPECT_TRUE(log.Contains("SendMessage NoSuchMethod has no receiver!"));
  EXPECT_TRUE(log.Contains("no object named 'NoSuchObject' for MicrophoneChange"));
}

TEST_F(CallReceiveTest, ALargePictureIsStoredAtALongSideOf1000) {
  // The long side goes from 3000 to 1000, a third, so 1500 becomes 500.
  auto source = Pattern(3000, 1500);
  const auto png = source->EncodeToPNG();
  const std::string text = Base64Of(png);
  Send("GetBase64", text);

  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  // The copy is named after the clock's milliseconds. Stored() runs no frame, so the test clock
  // still shows the time of receipt and the name can be worked out here.
  EXPECT_EQ(stored[0].filename().string(), std::to_string(engine::WallClock::UtcNowMilliseconds()) + ".png");
  // An outside tool judges the file, so a fault shared by the engine's own encoder and decoder
  // would not pass unseen. The test needs pngcheck to be installed.
  EXPECT_EQ(testsupport::RunCommand("pngcheck -q " + testsupport::ShellQuote(stored[0].string())).exitCode, 0);
  auto bytes = testsupport::ReadFileBytes(stored[0]);
  auto saved = engine::Texture2D::Decode("saved", bytes);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->width(), 1000);
  ASSERT_EQ(saved->height(), 500);
  // Each pixel is the source's bilinear sample at (x / w, y / h).
  auto decodedSource = engine::Texture2D::Decode("source", png);
  // Mismatches are counted and checked once, since an expectation for each of the 500,000 pixels
  // would flood the output.
  int wrong = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 1000; ++x) {
      // The sample point has no half-pixel shift: x = 1 reads at 0.001 of the width, 3 of the
      // source's 3000 columns in.
      const engine::Color32 want(decodedSource->GetPixelBilinear(x / 1000.0f, y / 500.0f));
      const engine::Color32 got = saved->GetPixel32(x, y);
      if (want.r != got.r || want.g != got.g || want.b != got.b) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(log.Contains("压缩之前的图3000x1500"));
  EXPECT_TRUE(log.Contains("压缩之后的图1000x500"));
  EXPECT_TRUE(log.Contains("GetBase64: received " + std::to_string(text.size()) + " characters"));
  // The received text itself never reaches the log.
  EXPECT_FALSE(log.Contains(text.substr(0, 64)));
  // An accepted picture leaves its digest here; the refusal test below relies on it staying empty.
  EXPECT_FALSE(receiver->md5Str.empty());
}

TEST_F(CallReceiveTest, SmallPicturesKeepTheirSizeAndNonPicturesStoreNothing) {
  Send("GetBase64", Base64Of(Pattern(800, 600)->EncodeToPNG()));
  // Moves the clock on. Without it both copies would be named after the same millisecond and only
  // one file would remain.
  Frame();
  Send("GetBase64", Base64Of(Pattern(640, 480)->EncodeToJPG(90)));
  auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  // The names are times in milliseconds with the same number of digits, so sorting by name puts
  // the 800x600 picture first.
  std::sort(stored.begin(), stored.end());
  auto first = engine::Texture2D::Decode("a", testsupport::ReadFileBytes(stored[0]));
  auto second = engine::Texture2D::Decode("b", testsupport::ReadFileBytes(stored[1]));
  ASSERT_TRUE(first && second);
  // Only the sizes are compared: both pictures are under the limit of 1000, and the JPG is lossy,
  // so its pixels would not match.
  EXPECT_EQ(std::make_pair(first->width(), first->height()), std::make_pair(800, 600));
  EXPECT_EQ(std::make_pair(second->width(), second->height()), std::make_pair(640, 480));

  log.Clear();
  Send("GetBase64", "");
  Send("GetBase64", "this is *not* Base64");
  // Valid Base64 for the nine bytes of "hello png", so it passes the text check and fails only at
  // the picture check.
  Send("GetBase64", Base64Of({'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}));
  Send("ShowPhoto", "");
  // A real picture this time, yet the count stays at 2: this message stores no copy.
  Send("SaveMiniPhoto", Base64Of(Pattern(120, 90)->EncodeToPNG()));
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_TRUE(log.Contains("is not Base64"));
  EXPECT_TRUE(log.Contains("9 bytes are not a PNG or JPG picture"));
  EXPECT_TRUE(log.Contains("Base64ToTex: empty text"));
}

TEST_F(CallReceiveTest, AnOversizedBase64PictureIsRefusedBeforeDecoding) {
  // The limit is 16777216 bytes. Divided by 3 that is 5592405, plus 1 is 5592406 groups of four
  // characters, which would decode to 16777218 bytes, two over. 'A' is valid Base64, so the size
  // is the only reason to refuse.
  const std::string huge((AndroidCallReceive::kMaxPictureBytes / 3 + 1) * 4, 'A');
  EXPECT_EQ(receiver->Base64ToTex(huge), nullptr);
  EXPECT_TRUE(log.Contains("refused (limit 16777216 bytes)"));
  // The refusal comes before the digest is taken, so nothing is left behind.
  EXPECT_TRUE(receiver->md5Str.empty());
  // A header that claims more than the engine's side limit is not decoded either.
  std::vector<uint8_t> png = Pattern(4, 4)->EncodeToPNG();
  // In a PNG the width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type,
  // so it starts at offset 16, high byte first: 00 01 00 00 is 65536.
  png[16] = 0x00, png[17] = 0x01, png[18] = 0x00, png[19] = 0x00;  // IHDR width 65536
  EXPECT_EQ(receiver->Base64ToTex(Base64Of(png)), nullptr);
}

// Pictures from the Android side follow the rule of every outside picture: at most 4096 a side,
// judged by the header before decoding; a refusal is one line and stores nothing.
TEST_F(CallReceiveTest, PicturesPastFourThousandNinetySixASideAreRefusedByTheirHeader) {
  // A tiny file with a huge claim: the data is still that of 8x8, so only a look at the header can
  // tell. 0x4000 is 16384, and the height follows the width at offset 20.
  std::vector<uint8_t> claimsHuge = Pattern(8, 8)->EncodeToPNG();
  claimsHuge[16] = 0x00, claimsHuge[17] = 0x00, claimsHuge[18] = 0x40, claimsHuge[19] = 0x00;  // width 16384
  claimsHuge[20] = 0x00, claimsHuge[21] = 0x00, claimsHuge[22] = 0x40, claimsHuge[23] = 0x00;  // height 16384
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool taken;
  };
  // The rows sit on both sides of the limit: 4096 passes and 4097 does not, whether it is the
  // width of a PNG or the height of a JPG.
  const Case cases[] = {
      {"4096 wide", Pattern(4096, 2)->EncodeToPNG(), true},
      {"4097 wide", Pattern(4097, 2)->EncodeToPNG(), false},
      {"4097 high JPG", Pattern(2, 4097)->EncodeToJPG(80), false},
      {"claims 16384 x 16384", claimsHuge, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // The folder fills up over the rows, so each row compares with its own count from before.
    const size_t before = Stored().size();
    Send("GetBase64", Base64Of(c.bytes));
    EXPECT_EQ(Stored().size(), before + (c.taken ? 1 : 0));
    // The line is matched up to the claim, with the picture's own byte count in it, and must
    // appear exactly once for a refusal.
    EXPECT_EQ(log.Count("picture of " + std::to_string(c.bytes.size()) + " bytes refused: its header claims"),
              c.taken ? 0u : 1u);
    Frame();  // the next copy gets a name of its own
  }
  // The log was cleared at the start of the last row, so this reads the line of the 16384 claim
  // alone.
  EXPECT_TRUE(log.Contains("its header claims 16384 x 16384"));
}

TEST_F(CallReceiveTest, TheDigestTextDropsLeadingZerosOfEachByte) {
  // Bytes whose digest starts with 0x05.
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16> digest{};
  // Tries "k0", "k1" and so on until one fits. About one digest in 256 starts with a given byte,
  // so the search is short, and it finds the same text on each run.
  for (int i = 0;; ++i) {
    const std::string s = "k" + std::to_string(i);
    bytes.assign(s.begin(), s.end());
    digest = core::crypto::Md5(bytes.data(), bytes.size());
    if (digest[0] == 0x05) break;
  }
  const std::string md5 = AndroidCallReceive::GetMd5(bytes);
  // The first byte 05 is written as "5", so the text starts with the digit that standard hex has
  // in second place.
  EXPECT_EQ(md5.substr(0, 1), "5");
  EXPECT_NE(md5[1], '0');
  // The standard hex of md5sum with each byte's leading zero dropped.
  testsupport::ScratchDir dir;
  dir.Write("b", std::string(bytes.begin(), bytes.end()));
  // md5sum prints the file name after the hash; the first 32 characters are the hash alone.
  const std::string hex = testsupport::RunCommand("md5sum " + testsupport::ShellQuote(dir.File("b"))).output.substr(0, 32);
  std::string stripped;
  // Works byte by byte: 05 3a 00 gives "5", "3a" and "0", so "53a0". A zero byte keeps one digit,
  // and the length of the text varies with the digest.
  for (size_t i = 0; i < 32; i += 2) stripped += hex[i] == '0' ? hex.substr(i + 1, 1) : hex.substr(i, 2);
  EXPECT_EQ(md5, stripped);
}

TEST(CutSizeTest, FitsAPictureIntoTheBox) {
  struct Row {
    // Heights come before widths throughout, in the arguments as in the returned pair.
    int targetH, targetW, curH, curW, h, w;
  };
  const std::vector<Row> rows = {
      {60, 80, 600, 800, 60, 80},  // wide: the width decides
      {60, 80, 300, 100, 60, 20},  // tall: the height decides after all
      {60, 80, 30, 40, 30, 40},    // smaller than the box: kept
      {60, 80, 1000, 80, 60, 4},   // as wide as the box, too tall: cut down to whole pixels
      {60, 80, 45, 100, 36, 80},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.curH) + "x" + std::to_string(r.curW));
    // 300 high by 100 wide in a 60 by 80 box: fitting the width gives 240 by 80, still too high,
    // so the height decides and 100 * 60 / 300 gives 20. For 1000 by 80 the width comes to 4.8 and
    // is cut to 4.
    EXPECT_EQ(AndroidCallReceive::GetCutSize(r.targetH, r.targetW, r.curH, r.curW), std::make_pair(r.h, r.w));
  }
}

TEST(PictureBytesTest, LoadsFromBytesKeepThePicturesSize) {
  const auto png = Pattern(33, 21)->EncodeToPNG();
  // The 5 and 5 have no effect on the result: the picture comes back at its own 33x21.
  auto a = AndroidCallReceive::ScaleTextureFormBytes(png, 5, 5);
  auto b = AndroidCallReceive::BttetoPicByByte(png);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(std::make_pair(a->width(), a->height()), std::make_pair(33, 21));
  EXPECT_EQ(std::make_pair(b->width(), b->height()), std::make_pair(33, 21));
  // Bytes that are no picture give a null pointer, which callers must check for.
  EXPECT_EQ(AndroidCallReceive::BttetoPicByByte(std::vector<uint8_t>{1, 2, 3}), nullptr);
}

// ---- the share event bus ----

TEST_F(CallReceiveTest, ShareCodesDispatchTheirEvents) {
  std::vector<int> events;
  std::vector<NativeEventCtrl::EventHandler> handlers;
  for (auto e : {NativeEventEnum::ShareCallBack, NativeEventEnum::ShareSuccess, NativeEventEnum::ShareError,
                 NativeEventEnum::ShareCancel}) {
    // The event is captured by value, since the loop variable changes with each round, while the
    // list is shared by reference so that the order across all four events shows.
    handlers.emplace_back([&events, e](const std::any& arg) {
      EXPECT_FALSE(arg.has_value());
      events.push_back(static_cast<int>(e));
    });
    NativeEventCtrl::AddListener(e, handlers.back());
  }
  struct Row {
    std::string text;
    std::vector<int> events;
  };
  // A known code first raises 99 and then its own event. 103 raises nothing, not even 99. "10x" is
  // rejected whole and not read as 10.
  const std::vector<Row> rows = {{"101", {99, 101}}, {"102", {99, 102}}, {"103", {}},    {"x", {}},
                                 {"", {}},           {"10x", {}},        {"a:b:c", {}}, {"-100", {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    events.clear();
    Send("OnRecvNativeCallBack", row.text, AndroidBridge::kNativeCallBackObject);
    EXPECT_EQ(events, row.events);
    // The raw text is logged for rejected codes as well.
    EXPECT_TRUE(log.Contains("OnRecvNativeCallBack_IOS:" + row.text));
  }
  // Lines are decorated with time and thread in front.
  const auto lines = log.Of(engine::LogType::Log);
  auto at = std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.ends_with("OnRecvNativeCallBack_IOS:a:b:c"); });
  // The header line and three parts must be there. This also stops the test when the line was not
  // found, before the loop steps past the end.
  ASSERT_GE(lines.end() - at, 4);
  // The text is split at the colons, and the parts are logged one to a line, in their order.
  for (const std::string part : {"a", "b", "c"}) {
    ++at;
    EXPECT_TRUE(at->ends_with(">> " + part)) << *at;
  }
}

TEST(NativeEventCtrlTest, AHandlerAddedTwiceRunsOnceAndRemovalDuringADispatchSkipsNobody) {
  // The listener lists are static and shared by the whole process, so the test empties them before
  // and after.
  NativeEventCtrl::Clear();
  std::vector<std::string> calls;
  // Declared before they are assigned, because the first handler's lambda refers to the second and
  // to itself.
  NativeEventCtrl::EventHandler first, second, third;
  first = NativeEventCtrl::EventHandler([&](const std::any&) {
    calls.push_back("first");
    // Removed before its turn, the second handler must not run in this same dispatch.
    NativeEventCtrl::RemoveListener(NativeEventEnum::ShareSuccess, second);  // a later one
    NativeEventCtrl::RemoveListener(NativeEventEnum::ShareSuccess, first);   // itself
  });
  second = NativeEventCtrl::EventHandler([&](const std::any&) { calls.push_back("second"); });
  third = NativeEventCtrl::EventHandler([&](const std::any& arg) {
    calls.push_back("third " + std::any_cast<std::string>(arg));
  });
  // The third is added twice on purpose; the count of 3 shows that the repeat was dropped.
  for (const auto* h : {&first, &second, &third, &third})
    NativeEventCtrl::AddListener(NativeEventEnum::ShareSuccess, *h);
  EXPECT_EQ(NativeEventCtrl::ListenerCount(NativeEventEnum::ShareSuccess), 3u);

  NativeEventCtrl::Dispatch(NativeEventEnum::ShareSuccess, std::string("ok"));
  // Two removals shorten the list while it is being walked. An index kept over the live list would
  // then skip the third handler, which must still run, and once.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third ok"}));
  calls.clear();
  NativeEventCtrl::Dispatch(NativeEventEnum::ShareSuccess, std::string("again"));
  // Both removals lasted: only the third is left for the next dispatch.
  EXPECT_EQ(calls, std::vector<std::string>{"third again"});
  NativeEventCtrl::Dispatch(NativeEventEnum::ShareError);  // no list: nothing
  NativeEventCtrl::Clear();
}

TEST(NativeEventCtrlTest, ListenersChangeOnAnotherThreadWhileDispatching) {
  NativeEventCtrl::Clear();
  std::atomic<int> steady{0};
  // Stays registered throughout, so it has to be reached by each dispatch, whatever the other
  // thread does to the list.
  NativeEventCtrl::EventHandler kept([&](const std::any&) { steady.fetch_add(1); });
  NativeEventCtrl::AddListener(NativeEventEnum::ShareCallBack, kept);
  std::atomic<bool> stop{false};
  std::atomic<int> churned{0};
  std::thread other([&] {
    while (!stop.load()) {
      // A fresh handler in each round, gone at the end of it. A dispatch may still be calling it
      // at that moment, so the counter it touches lives outside the thread and is atomic.
      NativeEventCtrl::EventHandler h([&](const std::any&) { churned.fetch_add(1); });
      NativeEventCtrl::AddListener(NativeEventEnum::ShareCallBack, h);
      NativeEventCtrl::RemoveListener(NativeEventEnum::ShareCallBack, h);
    }
  });
  constexpr int kDispatches = 20000;
  for (int i = 0; i < kDispatches; ++i) NativeEventCtrl::Dispatch(NativeEventEnum::ShareCallBack);
  // Must come before the join, or the other thread would loop for good.
  stop = true;
  other.join();
  // Exactly one call per dispatch: a lost or doubled call would shift the total. The other counter
  // is not checked, since its value depends on timing.
  EXPECT_EQ(steady.load(), kDispatches);
  // Each round of the thread removes what it added, so only the steady handler is left.
  EXPECT_EQ(NativeEventCtrl::ListenerCount(NativeEventEnum::ShareCallBack), 1u);
  NativeEventCtrl::Clear();
}

}  // namespace
}  // namespace devicetest
