#pragma once
// What the client executable watches for its main job: that the client stands in the hall,
// and the moments of the run it writes pictures at.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The hall world is current, the hall window is visible and the loading window is not.
bool StandingInHall();

// A picture of the screen to write once its moment comes. Moments:
//   hall               the client stands in the hall
//   domino-deal        the Domino deal has ended (the own hand lies dealt)
//   domino-mid         four tiles lie on the Domino line
//   domino-settlement  the Domino settlement's numbers float on the heads
//   any other name     the window of that name shows
struct Picture {
  std::string moment;
  std::string file;
  bool written = false;
};

// "FILE" (the hall's picture) or a comma-separated list of MOMENT=FILE; nullopt with *error
// set when an item has no file or a moment is named twice.
std::optional<std::vector<Picture>> ParsePictures(const std::string& text, std::string* error);

// Watches the moments frame by frame. A moment counts once its state has held for its settling
// time (animations end), so a picture shows the state at rest.
class MomentWatch {
 public:
  MomentWatch();
  ~MomentWatch();
  MomentWatch(const MomentWatch&) = delete;
  MomentWatch& operator=(const MomentWatch&) = delete;

  // Called once per frame with the time since the last one; whether the moment has come.
  void Frame(float dt);
  bool Reached(const std::string& moment) const;

 private:
  struct State;
  State* state_;
};

}  // namespace app
