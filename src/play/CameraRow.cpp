/*
 * Holds the constant table that tells the play camera and the record camera how to act in each
 * mode, and the lookup into it. Poses and sizes are stored as member pointers, not numbers, so a
 * row only says which field to read. The value comes from the CameraControl or
 * RecordShootCameraControl object it is applied to. A field that a row leaves out keeps the
 * default declared in CameraRow.
 */
#include "play/CameraRow.h"

#include <array>

#include "play/CameraControl.h"
#include "play/RecordShootCameraControl.h"
#include "play/RowsByMode.h"

namespace thunk {
namespace {

using G = GameMode;
using C = CameraControl;
using R = RecordShootCameraControl;
using F = CameraRow::Floor;
using Fo = CameraRow::Follow;
using L = CameraRow::LookAhead;
using S = CameraRow::Spawn;
using Rec = CameraRow::Record;

// Modes may share fields: Race takes the Endless pose with a size of its own, while Fight takes
// both. Trees is the one perspective row, so its size is a field of view, not a half-height.
// EndlessMultiPlayer names no record fields and so leaves the record camera unchanged.
constexpr std::array<CameraRow, 9> kRows{{
    {.mode = G::Endless, .size = &C::endlessSize, .pos = &C::endlessPos, .rot = &C::endlessRot,
     .shadowDistance = 35, .floor = F::Default, .follow = Fo::Horizontal, .lookAhead = L::Slide, .spawn = S::Always,
     .record = Rec::Row, .recordPos = &R::endlessPos, .recordRot = &R::endlessRot, .recordSize = &R::endlessSize},
    {.mode = G::Meditation, .size = &C::mediationSize, .pos = &C::meditationPos, .rot = &C::meditationRot,
     .shadowDistance = 55, .floor = F::Default, .lookAhead = L::Rise, .landingDown = true, .restartPlaces = true,
     .stopsRise = true, .record = Rec::Fixed, .recordPos = &R::meditationPos, .recordRot = &R::meditationRot,
     .recordSize = &R::mediationSize},
    {.mode = G::Trees, .orthographic = false, .nearClipPlane = 70, .size = &C::treesSize, .pos = &C::treesPos,
     .rot = &C::treesRot, .shadowDistance = 145, .floor = F::Default, .follow = Fo::Vertical, .restartPlaces = true,
     .record = Rec::Height, .recordPos = &R::treesPos, .recordRot = &R::treesRot, .recordSize = &R::treesSize},
    {.mode = G::Target, .size = &C::targetSize, .pos = &C::targetPos, .rot = &C::targetRot, .shadowDistance = 126,
     .floor = F::Default, .record = Rec::Board, .recordPos = &R::targetPos, .recordRot = &R::targetRot,
     .recordSize = &R::targetSize},
    {.mode = G::EndlessMultiPlayer, .size = &C::endlessSize, .pos = &C::endlessPos, .rot = &C::endlessRot,
     .shadowDistance = 35, .floor = F::Default, .follow = Fo::Horizontal, .lookAhead = L::Slide, .spawn = S::Always},
    {.mode = G::Race, .size = &C::raceSize, .pos = &C::endlessPos, .rot = &C::endlessRot, .shadowDistance = 40,
     .floor = F::Default, .follow = Fo::Horizontal, .lookAhead = L::Slide, .spawn = S::AfterSwitch,
     .record = Rec::Row, .recordPos = &R::endlessPos, .recordRot = &R::endlessRot, .recordSize = &R::endlessSize},
    {.mode = G::Fight, .size = &C::endlessSize, .pos = &C::endlessPos, .rot = &C::endlessRot, .shadowDistance = 50,
     .floor = F::Default, .follow = Fo::Horizontal, .lookAhead = L::Slide, .spawn = S::Always, .record = Rec::Row,
     .recordPos = &R::endlessPos, .recordRot = &R::endlessRot, .recordSize = &R::endlessSize},
    {.mode = G::Boom, .nearClipPlane = -400, .size = &C::boomSize, .pos = &C::boomPos, .rot = &C::boomRot,
     .shadowDistance = 150, .floor = F::Boom, .record = Rec::Fixed, .recordPos = &R::boomPos,
     .recordRot = &R::boomRot, .recordSize = &R::boomSize},
    {.mode = G::None},
}};

// Rows out of step with the enumeration stop the build here; otherwise a mode would silently get
// another mode's camera.
static_assert(RowsFollowTheEnumeration(kRows), "the rows are indexed by GameMode");

}  // namespace

// The reference points into the constant table, so callers may keep it.
const CameraRow& CameraRowOf(GameMode mode) { return RowOfMode(kRows, mode); }

}  // namespace thunk
