#pragma once
// Keeps the bundle files of every bundle module current: unpacks the files shipped in the
// package into the persistent folder, asks the hot-update service for a module's server
// information, picks the entry of the installed version and downloads the files whose MD5
// differs, checking each and fetching failed ones again. Answers the bundle manager from which
// folder a module's bundle is read. Main thread only; network waits run as routines on the
// host component the entry object gives it.
//
// Downloads are safe against bad answers: a body arrives in a temporary file and only a file
// that passes its MD5 check replaces the old one, so an error page, an empty or a cut body
// never replaces a bundle, and a file still wrong after its repeats leaves the previous one.
// File names from the server are used only when they are plain base names, and only https
// addresses are fetched.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/asset_enums.h"
#include "core/singleton.h"
#include "engine/coroutine.h"
#include "engine/delegate.h"

namespace engine {
class MonoBehaviour;
class WebRequest;
}  // namespace engine

namespace Trelm::AssetFramework {

struct Patch {
  std::string Name;
  std::string Url;
  std::string Platform;
  std::string Md5;
  float Size = 0;  // kilobytes
};

struct Pathces {
  int32_t Version = 0;
  std::string Des;
  std::vector<Patch> Files;
};

struct VersionInfo {
  std::string Version;
  bool ForcedUpdateAPP = false;
  bool SelectiveUpdateAPP = false;
  std::vector<Trelm::AssetFramework::Pathces> Pathces;
};

struct ServerInfo {
  std::vector<VersionInfo> GameVersion;
};

struct ABMD5Base {
  std::string Name;
  std::string Md5;
  float Size = 0;  // kilobytes
};

// Writes whole files for the hot update; a failure is logged and answers false.
struct FileTool {
  static bool CreateFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

class MD5Manager : public Singleton<MD5Manager> {
 public:
  // 32 lower-case hexadecimal digits; a file that cannot be read is logged and gives a
  // value no digest equals.
  std::string BuildFileMd5(const std::string& path);
  static constexpr const char* kUnreadable = "unreadable";
};

// One file to fetch: the last segment of the address names it in the folder.
class DownLoadItem {
 public:
  DownLoadItem(std::string url, std::string path);
  virtual ~DownLoadItem() = default;
  virtual engine::Coroutine Download(std::function<void(DownLoadItem*)> callback) = 0;
  virtual float GetProcess() const = 0;
  virtual int64_t GetCurLength() const = 0;
  virtual int64_t GetLength() const { return 0; }
  virtual void Destory() = 0;

  std::string m_Url;
  std::string m_SavePath;
  std::string m_FileNameWithoutExt;
  std::string m_FileExt;
  std::string m_FileName;
  std::string m_SaveFilePath;
  int64_t m_FileLength = 0;
  int64_t m_CurLength = 0;
  bool m_StartDownLoad = false;
};

class DownLoadAssetBundle : public DownLoadItem {
 public:
  // `expectedMd5` empty: the file has no entry to check against and is not put in place.
  // `maxBytes`: the largest body taken (HotPatchManager::TransferLimit of the listed size);
  // 0 is the web request's usual limit.
  DownLoadAssetBundle(std::string url, std::string path, std::string expectedMd5, uint64_t maxBytes = 0);
  // Streams into "<file>.download"; a success status with a non-empty whole body whose MD5
  // matches replaces the file, and only then is the callback called (one frame later).
  engine::Coroutine Download(std::function<void(DownLoadItem*)> callback) override;
  float GetProcess() const override;
  int64_t GetCurLength() const override;
  void Destory() override;

  std::shared_ptr<engine::WebRequest> m_WebRequest;
  std::string name;

 private:
  std::string expectedMd5_;
  uint64_t maxBytes_;
};

class HotPatchManager : public Singleton<HotPatchManager> {
 public:
  struct HotModelServerInfoData {
    BundleModuleEnum moduleType = BundleModuleEnum::AllGame;
    std::string content;
  };
  using CheckCallback = std::function<void(bool hot, bool forceUpdateAPK, bool selectUpdateAPK)>;

  static constexpr int32_t DOWNLOADCOUNT = 4;
  static constexpr const char* kPreReleaseHeader = "Canary";
  static constexpr const char* kPreReleaseValue = "7.8.9";

  void Init(engine::MonoBehaviour* host, int32_t versionType, bool preRelease, const std::string& appVersion);
  void ReadMD5(BundleModuleEnum module);
  bool ComputeUnPackFile(BundleModuleEnum module);
  void StartUnackFile(BundleModuleEnum module, std::function<void()> done);
  float GetUnpackProgress() const;
  void CheckVersion(BundleModuleEnum module, CheckCallback callback);
  engine::Coroutine StartDownLoadAB(BundleModuleEnum module, std::function<void()> done,
                                    std::optional<std::vector<Patch>> files = std::nullopt);
  float GetProgress() const;
  float GetLoadSize() const;
  std::string ComputeABPath(BundleModuleEnum module, const std::string& name);
  // Null (logged) when the file does not parse.
  std::optional<ServerInfo> ParseServerInfoXml(const std::string& path);

  // A server file name is used only as a plain base name: [A-Za-z0-9._-], not "." or "..",
  // and nothing else once percent-escapes are decoded.
  static bool IsPlainFileName(const std::string& name);
  // A relative path of plain names joined by "/" (a packaged sound's place).
  static bool IsPlainRelativePath(const std::string& path);
  // The last segment of an address (without query or fragment).
  static std::string LastUrlSegment(const std::string& url);
  // The largest body taken for a file whose list gives `sizeKb` kilobytes: the listed size
  // with some room, never below the web request's usual limit, never above kMaxTransferBytes.
  static uint64_t TransferLimit(double sizeKb);
  static constexpr uint64_t kMaxTransferBytes = 1ull << 30;

  // --- properties ---
  const std::string& CurVersion() const { return m_CurVersion; }
  const Pathces& CurrentPatches() const { return m_CurrentPatches; }
  bool AlreadDownLoading = false;
  int32_t LoadFileCount() const { return m_LoadFileCount; }
  float LoadSumSize() const { return m_LoadSumSize; }
  float UnPackSumSize() const { return m_UnPackSumSize; }
  float AlreadyUnPackSize() const { return m_AlreadyUnPackSize; }
  bool StartDownload = false;
  bool StartUnPack = false;
  // The module of the check running or last run (windows answer only their own).
  std::optional<BundleModuleEnum> CheckingModule() const { return m_CheckingModule; }
  const std::string& ServerXmlPath() const { return m_ServerXmlPath; }
  const std::string& LocalXmlPath() const { return m_LocalXmlPath; }
  const std::vector<Patch>& DownLoadList() const { return m_DownLoadList; }
  // The last module query got no answer at all (the service cannot be reached).
  bool LastQueryUnreachable() const { return m_LastQueryUnreachable; }
  static constexpr const char* m_ServerInfoName = "ServerInfo";
  static constexpr const char* m_LocalInfoName = "LocalInfo";

  // --- events ---
  engine::Event<> ServerInfoError;
  engine::Event<const std::string&> ItemError;
  engine::Event<> LoadOver;
  engine::Event<DownLoadAssetBundle*> DownLoadAssetBundleFinish;
  engine::Event<const std::string&> OnDownLoadXmlError;

  // Back to a fresh process (tests).
  void ResetState();

 private:
  friend class Singleton<HotPatchManager>;
  HotPatchManager();

  engine::Coroutine UnPackToPersistentDataPath(BundleModuleEnum module, std::function<void()> done);
  void ReadVersion(BundleModuleEnum module);
  engine::Coroutine CheckVersionRoutine(BundleModuleEnum module, CheckCallback callback);
  engine::Coroutine ReadXml(BundleModuleEnum module);
  void AddServerInfo(const std::string& body);
  void WriteServerInfoToLocal(BundleModuleEnum module);
  void Select(BundleModuleEnum module, const CheckCallback& callback);
  void GetHotAB();
  bool CheckLocalAndServerPatch();
  void ComputeDownload();
  void AddDownLoadList(const Patch& patch);
  void VerifyMD5(const std::vector<std::shared_ptr<DownLoadAssetBundle>>& downloads, std::function<void()> done,
                 BundleModuleEnum module);
  const VersionInfo* SelectVersion(const ServerInfo& info) const;
  std::string ModuleFileName(BundleModuleEnum module, const char* kind) const;

  engine::MonoBehaviour* m_Mono = nullptr;
  std::string m_UnPackPath;
  std::string m_DownLoadPath;
  std::string m_ServerXmlPath;
  std::string m_LocalXmlPath;
  std::string m_AppVersion;  // the installed version, matched by Skin checks
  std::string m_CurVersion;
  std::string m_CurPackName;
  std::optional<ServerInfo> m_ServerInfo;
  std::optional<ServerInfo> m_LocalInfo;
  std::optional<VersionInfo> m_GameVersion;
  Pathces m_CurrentPatches;
  VersionType m_CurVersionType = VersionType::TEST;
  bool m_IsPreRelease = false;
  std::map<std::string, Patch> m_HotFixDic;
  std::vector<Patch> m_DownLoadList;
  std::map<std::string, Patch> m_DownLoadDic;
  std::map<std::string, std::string> m_DownLoadMD5Dic;
  std::vector<std::string> m_UnPackedList;
  std::map<std::string, ABMD5Base> m_PackedMd5;
  std::vector<Patch> m_AlreadyDownList;
  int32_t m_TryDownCount = 0;
  std::shared_ptr<DownLoadAssetBundle> m_CurDownload;
  int32_t m_LoadFileCount = 0;
  float m_LoadSumSize = 0;
  float m_UnPackSumSize = 0;
  float m_AlreadyUnPackSize = 0;
  std::map<BundleModuleEnum, std::string> m_ServerinfoDic;
  std::optional<BundleModuleEnum> m_CheckingModule;
  bool m_LastQueryUnreachable = false;
};

}  // namespace Trelm::AssetFramework
