#pragma once
// What the client executable watches for its main job: that the client stands in the hall.
namespace app {

// The hall world is current, the hall window is visible and the loading window is not.
bool StandingInHall();

}  // namespace app
