#pragma once
// Lines of the hosts' input script (one JSON object a line) for tests that drive the game
// binary: taps, the swipes a player makes, and a profile that has given its consent.

#include <ostream>
#include <string>

namespace test {

// A press at (x, y) in frame `frame`, released two frames later.
void WriteTap(std::ostream& out, int frame, float x, float y);

// A swipe is measured in world units at the camera. The tests' swipes were set in pixels of
// a view 48 units high (half-height) on a 1080x1920 screen; the Meditation camera, where play
// starts, is 37 units high there, so the swipe helpers scale their pixels by this ratio.
inline constexpr float kSwipeScale = 48.0f / 37.0f;

// A press at (x, y), a drag by (dx, -dy) over six frames (scaled by kSwipeScale), the release
// in frame `frame` + 7.
void WriteSwipe(std::ostream& out, int frame, float x, float y, float dx, float dy);

// The medium swipe up and to the right that sticks a light weapon on the next platform.
inline void WriteMediumSwipe(std::ostream& out, int frame) { WriteSwipe(out, frame, 540, 1400, 100, 450); }

// Stores a consent record in the profile at `prefsFile`, so a run skips the consent window, and
// the day's prize taken at the start of the run's clock (the headless host's, else the system's).
bool StoreConsent(const std::string& prefsFile, bool headlessClock = true);

}  // namespace test
