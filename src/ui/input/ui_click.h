#pragma once
// What the click widgets share: the click sound and the network gate of clicks.
namespace UGUIInput {

// "Assets/GameData/Sounds/click" at priority 5, volume 1, through the installed sound hook.
void PlayClickSound();
// A click passes in the login world, else only with the game connection and the internet.
bool ClickGatePasses();
// The toast-table toast "NoNet".
void ShowNoNet();

}  // namespace UGUIInput
