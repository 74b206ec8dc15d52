#pragma once
// Decides in which order the bundle modules are brought up to date and starts the game: the
// base module AllGame is only unpacked from the package, then StartMainGame loads it, reads
// the tables, unpacks the sounds and calls the entry object's InitGame; 0.5 s later the other
// modules are checked in the background, one after the other: Skin, GameRule, Pass, Activity.
// A module whose update fails keeps its previous files and the game goes on. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_enums.h"
#include "core/singleton.h"
#include "engine/coroutine.h"
#include "engine/delegate.h"
#include "engine/object.h"
#include "engine/resources/scriptable_object.h"

namespace engine {
class GameObject;
class MonoBehaviour;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace Trelm::AssetFramework {

class HotFixWindow;
class HotFixPrompt;
class DownLoadAssetBundle;

struct SoundData {
  std::string relativePath;
  std::string fileName;
  std::string fileNameWithoutExtension;
};

// The packaged list of sound files copied out of the package at the first start; the sound
// player hands them to the voice engine by name.
class GameSoundConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "GameSoundConfig";
  // A list in the asset's order, in spite of its name.
  std::vector<SoundData> m_SoundPathDic;
  // The sound folders the list is gathered from; not read at run time.
  std::vector<std::string> m_SoundFloderRootArr{"Ludo", "Domino", "Common"};

  // relativePath of the first entry whose fileNameWithoutExtension is `name` (exact
  // comparison); empty when none is.
  std::string GetSoundPath(const std::string& name) const;

 protected:
  void ReadFields(const nlohmann::json& record) override;
};

class HotUpdaterManage : public Singleton<HotUpdaterManage> {
 public:
  // Raised when Skin has finished its update and at the end of every StartModuleGame.
  engine::Event<> ModuleAssetsReady;

  // Installs what the hot update answers for others: the bundle manager's ComputeABPath and
  // HelperContext::showHotFixWindow.
  static void Install();

  void ShowHotFixWindow(BundleModuleEnum module);
  void InitModuleAssets();
  void HotSkinAssets();
  void HotGameRuleAssets(std::function<void()> finish);
  void HotPassAssets(std::function<void()> finish);
  void HotActivityAssets(std::function<void()> finish);
  void HotModuleAssets(const std::string& moduleName, std::function<void()> finish);
  void OnSkinAssetsFinish();
  void OnGameRuleAssetsFinish();
  void OnPassAssetsFinish();
  void AddDownLoadFinishListener();
  void OnFileDownLoadFinish(DownLoadAssetBundle* download);
  void ReloadModuleTables(BundleModuleEnum module);
  HotFixPrompt* ShowPrompt(const std::string& title, const std::string& text, std::function<void()> confirmAction,
                           std::function<void()> cancleAction, bool showConfirm, bool showCancel, bool isDestroy);
  // Tells the player, once per run, that the update service cannot be reached (the title is
  // the "NoNet" text); the checks go on behind it. Null when it was shown already.
  HotFixPrompt* ShowUnreachablePrompt();
  static constexpr const char* kUnreachableText = "无法连接到更新服务器，请检查网络，稍后将自动重试。";
  engine::Coroutine StartMainGame(engine::Slider* slider, engine::Text* text, engine::MonoBehaviour* host);
  engine::Coroutine StartModuleGame(BundleModuleEnum module, engine::Slider* slider, engine::Text* text);
  engine::Coroutine UnPackSound(std::function<void()> callBack);
  void PreLoadAsset();
  void LoadGameTables();

  // A new instance of the packaged template named after T, under the entry object's UIRoot.
  template <class T>
  T* CreateWindow();

  // Whether InitGame has run in this process.
  bool GameInitialised() const { return m_GameInitialised; }
  // Whether the background module chain is under way or has reached its end; a chain that
  // stopped (no network, unreadable server information) is neither, and may start again.
  bool ModuleChainActive() const;
  // Counts the Skin module's completed updates (its bundle and tables are in place).
  int SkinReadyCount() const { return m_SkinReadyCount; }
  void ResetState();

 private:
  friend class Singleton<HotUpdaterManage>;
  HotUpdaterManage() = default;
  void ReloadSkinTables();
  engine::GameObject* Instantiate(const char* name);

  bool m_DownLoadFinishListened = false;
  // The window of the module the chain is at, and whether the chain reached its end.
  engine::Weak<HotFixWindow> m_ChainWindow;
  bool m_ChainDone = false;
  int m_SkinReadyCount = 0;
  bool m_GameInitialised = false;
  bool m_MainGameStarted = false;
  bool m_UnreachableShown = false;
};

}  // namespace Trelm::AssetFramework
