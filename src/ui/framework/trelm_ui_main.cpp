/*
 * Ties the end of the UI root object to UIManager::AutoRelease.
 */
#include "ui/framework/trelm_ui_main.h"

#include "ui/framework/ui_manager.h"

void TrelmUIMain::OnDestroy() { Trelm::UIFramwork::UIManager::Instance().AutoRelease(); }
