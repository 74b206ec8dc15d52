#pragma once
// The click of a day plate (the sign-in slots and the thirty-day days): a button component the
// item adds to its plate image and takes away again. A click taken away inside its own handler is
// gone at the end of the frame and refuses clicks from at once. Main thread only.
#include <functional>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Game::Hall::clicktarget {

// The plate's click (added when missing, one going away replaced), without transition, its
// listeners cleared, then `action` (none: a click that does nothing).
engine::Button* Set(engine::Image* plate, std::function<void()> action);
void Remove(engine::Image* plate);
bool Live(const engine::Image* plate);

}  // namespace Game::Hall::clicktarget
