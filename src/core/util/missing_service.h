#pragma once
// The default of a hook whose owner has not filled it yet: it logs once that the service is
// missing and answers a fixed value, so a boot goes on without it. Its type reads as "not
// installed" to the hook registry (core/util/hook_registry.h).
#include <functional>
#include <memory>
#include <string>

#include "core/log/debuger.h"
#include "core/util/hook_registry.h"

namespace core {

template <class R, class... A>
std::function<R(A...)> MissingService(std::string service, R answer = R()) {
  auto logged = std::make_shared<bool>(false);
  return Standby([service = std::move(service), answer, logged](A...) -> R {
    if (!*logged) {
      *logged = true;
      Debuger::Warn("{0} is not available yet; going on without it", service);
    }
    return answer;
  });
}

template <class... A>
std::function<void(A...)> MissingAction(std::string service) {
  auto logged = std::make_shared<bool>(false);
  return Standby([service = std::move(service), logged](A...) {
    if (!*logged) {
      *logged = true;
      Debuger::Warn("{0} is not available yet; going on without it", service);
    }
  });
}

}  // namespace core
