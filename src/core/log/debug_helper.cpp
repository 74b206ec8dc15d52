#include "core/log/debug_helper.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/format.h"
#include "engine/application.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

core::DateTime LocalNow() {
  return core::DateTime{core::Ticks{engine::WallClock::LocalNowMilliseconds() * 10000}};
}

using LogHandler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;

}  // namespace

// ---- DebugHelper -------------------------------------------------------------------------------

void DebugHelper::Awake() {
  if (initialised_) {
    engine::Debug::Log("existed logfile object，break");
    engine::Object::Destroy(gameObject());
    return;
  }
  Init();
}

void DebugHelper::Init() {
  if (started_ || initialised_) return;
  engine::Object::DontDestroyOnLoad(this);
  initialised_ = true;
  started_ = true;
  levels_ = {{engine::LogType::Log, LogLevel::LOG},       {engine::LogType::Warning, LogLevel::WARNING},
             {engine::LogType::Assert, LogLevel::ERROR},  {engine::LogType::Error, LogLevel::ERROR},
             {engine::LogType::Exception, LogLevel::ERROR}};
  logFolder_ = engine::Application::persistentDataPath;
  logPath_ = IsSameFile ? logFolder_ + "/Log.txt"
                        : logFolder_ + "/Log" + core::FormatDateTime(LocalNow(), "yyyyMMddHHmmss") + ".txt";
  {
    std::error_code ec;
    std::filesystem::create_directories(logFolder_, ec);
    std::ofstream out(logPath_, std::ios::binary | std::ios::trunc);
    out << core::Format("[{0}] - {1}", engine::Application::productName,
                        core::FormatDateTime(LocalNow(), "yyyy/MM/dd HH:mm:ss"))
        << '\n';
  }
  engine::Debug::Log("日志文件已创建：" + logPath_);
  {
    std::lock_guard lock(queueMu_);
    queue_.clear();
  }
  engine::Debug::AddThreadedListener(LogHandler(this, &DebugHelper::OnLogMessage));
  engine::Debug::Log("日志系统已启动");
}

void DebugHelper::OnLogMessage(const std::string& condition, const std::string& stackTrace,
                               engine::LogType logType) {
  auto it = levels_.find(logType);
  LogLevel level = it == levels_.end() ? LogLevel::LOG : it->second;
  if (level < SaveLogLevel) return;
  std::lock_guard lock(queueMu_);
  queue_.push_back({condition, stackTrace, logType, LocalNow()});
}

void DebugHelper::FixedUpdate() {
  if (started_) Refresh(engine::Time::fixedDeltaTime);
}

void DebugHelper::Refresh(float) {
  LogItem item;
  {
    std::lock_guard lock(queueMu_);
    if (queue_.empty()) return;
    item = queue_.front();
  }
  auto level = levels_.count(item.logType) ? levels_.at(item.logType) : LogLevel::LOG;
  std::string line = core::Format("{0}-[{1}]{2}", core::FormatDateTime(item.time, "HH:mm:ss.ff"),
                                  engine::LogTypeName(item.logType), item.condition);
  if (level == LogLevel::ERROR) line += "==>" + item.stackTrace;
  std::ofstream out(logPath_, std::ios::binary | std::ios::app);
  if (out) out << line << '\n';
  out.close();
  if (!out) {
    // Stays queued for the next tick.
    engine::Debug::Log("DebugHelper cannot write " + logPath_);
    return;
  }
  std::lock_guard lock(queueMu_);
  if (!queue_.empty()) queue_.pop_front();
}

size_t DebugHelper::QueuedCount() const {
  std::lock_guard lock(queueMu_);
  return queue_.size();
}

void DebugHelper::OnDestroy() {
  engine::Debug::RemoveThreadedListener(LogHandler(this, &DebugHelper::OnLogMessage));
  MonoSingletonManager<DebugHelper>::OnDestroy();
}

// ---- DebugSelf ---------------------------------------------------------------------------------

void DebugSelf::Start() {
  engine::RectTransform* rect = m_rect.Get();
  if (!rect) {
    engine::Debug::LogError("DebugSelf: m_rect is not set");
    return;
  }
  engine::Debug::Log("m_rect.sizeDelta:" + core::FormatValue(rect->sizeDelta.x));
  const auto& s = rect->localScale();
  engine::Debug::Log("m_rect.scale:" + core::Format("({0:F2}, {1:F2}, {2:F2})", s.x, s.y, s.z));
}

// ---- VantLogHelper -----------------------------------------------------------------------------

namespace {

struct VantFile {
  std::FILE* stream = nullptr;
  std::string path;
};
VantFile& Vant() {
  static VantFile f;
  return f;
}

void CloseVant() {
  if (Vant().stream) std::fclose(Vant().stream);
  Vant().stream = nullptr;
  Vant().path.clear();
}

}  // namespace

void VantLogHelper::Open() {
  Close();
  const std::string path = engine::Application::persistentDataPath + "/KorvelDomino" +
                           core::FormatDateTime(LocalNow(), "yyyy-MM-dd-HH-mm-ss") + ".txt";
  std::error_code ec;
  std::filesystem::remove(path, ec);
  Vant().stream = std::fopen(path.c_str(), "w+b");
  if (Vant().stream) Vant().path = path;
  engine::Debug::logMessageReceived().Add(&VantLogHelper::OnLogMessage);
}

void VantLogHelper::OnLogMessage(const std::string& condition, const std::string& stackTrace,
                                 engine::LogType logType) {
  std::FILE* f = Vant().stream;
  if (!f) return;
  const std::string text =
      std::string("VantDebug.") + engine::LogTypeName(logType) + "      " + condition + "\n" + stackTrace + "\r\n";
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) {
    const std::string why = "VantLogHelper: writing " + Vant().path + " failed";
    CloseVant();
    engine::Debug::LogError(why);
  }
}

void VantLogHelper::Close() {
  CloseVant();
  engine::Debug::logMessageReceived().Remove(&VantLogHelper::OnLogMessage);
}

std::string VantLogHelper::Path() { return Vant().path; }
