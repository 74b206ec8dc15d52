#pragma once
// Face pictures served by the loopback HTTPS service, and whether a head shows one: the
// windows that draw players are checked with the real head controls and picture cache.
#include <string>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "loopback/loopback_service.h"
#include "support/solid_picture.h"

namespace halltest {

// Serves a one-colour PNG at `path`; returns its address. The head cache starts empty.
inline std::string ServeFace(loopback::LoopbackService& service, const std::string& path, engine::Color32 colour) {
  const std::string png = testsupport::SolidPng(16, 16, colour);
  service.OnHttp(path, [png](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    r.body = png;
    return r;
  });
  return service.HttpsUrl(path);
}

// Whether the image shows a picture of that colour (not the default head).
inline bool ShowsFace(const engine::Image* image, engine::Color32 colour) {
  if (!image || !image->sprite() || !image->sprite()->texture()) return false;
  const engine::Color32 c = image->sprite()->texture()->GetPixels32().front();
  return c.r == colour.r && c.g == colour.g && c.b == colour.b;
}

// The image a head control draws on (null without a control).
inline const engine::Image* HeadImageOf(const engine::GameObject* go) {
  const auto* h = go ? go->GetComponent<Game::Hall::HeadCtrl>() : nullptr;
  return h ? h->headImage() : nullptr;
}

}  // namespace halltest
