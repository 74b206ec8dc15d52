#pragma once
// Puts the asset framework's managers and the loaded bundles back to a fresh process's state.
namespace testsupport {

void ResetAssetManagers();

}  // namespace testsupport
