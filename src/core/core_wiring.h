#pragma once
// The one place where the core services are connected to the hooks the shared helpers read
// (core::HelperContext): the app configuration answers the version type, app version, device
// id and region; the localisation manager answers texts; the event bus hears the network
// watcher. Each hook reaches its service when it is called, creating it if need be, so the
// order in which the services are first used no longer matters. Also reads the settings file,
// so that a missing one is reported at start-up.
//
// The entry object calls this once at start, right after core::LinkDebugerToEngine(); calling
// it again changes nothing. Hooks owned by higher layers (the account token, the web-view
// region, the hot-fix window, analytics) are installed by their owners. Main thread.
namespace core {

void WireCoreServices();

}  // namespace core
