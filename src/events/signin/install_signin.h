#pragma once
// The sign-in folder's link function and install step: the sign-in managers' class table, and
// the server-date hook the login answer and the token refresh write through. Safe to call again.
#include <string>

namespace Game::Hall {

void LinkSignIn();
void InstallSignIn();
// The last server date written through the hook (kept for the next hall world).
const std::string& LastServerDate();

}  // namespace Game::Hall
