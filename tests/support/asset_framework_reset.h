#pragma once
// Puts the asset framework's managers and the loaded bundles back to a fresh process's state,
// or brings them up over packed content as the game's first start does.
namespace testsupport {

class PackedContent;

void ResetAssetManagers();

// Copies the packed bundles where the game's first start puts them (the data folder's
// "Origin"), reads the AllGame bundle configuration and starts the resource and object
// managers with their pools (an inactive "RecyclePool", a "UIRoot" under "GameMain"). Needs a
// running engine and the data folder set.
void StartAssetFramework(const PackedContent& content);

}  // namespace testsupport
