/*
 * Keeps one shared settings asset, fetched through Instance() on every query, and reads its switch
 * from JSON with false as the default.
 */
#include "ui/framework/ui_define.h"

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"

std::shared_ptr<UIDefine> UIDefine::Instance() {
  if (!engine::Alive(instance)) instance = engine::Resources::Load<UIDefine>("UIDefine");
  return instance;
}

bool UIDefine::SingleMask() {
  auto d = Instance();
  return d && d->SINGMASK_SYSTEM;
}

void UIDefine::ReadFields(const nlohmann::json& record) {
  SINGMASK_SYSTEM = record.value("SINGMASK_SYSTEM", false);
}
