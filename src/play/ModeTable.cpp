/*
 * Holds a constant table that ties each game mode to its record fields, generator, particles,
 * icons and play hooks, so callers look up a row and follow its pointers instead of branching. The
 * entries are member pointers and captureless lambdas that carry no object, so the caller supplies
 * the GameManager, ParticlesManager, GamePlayModule or other instance when using one. ModeRowOf
 * gives one row and ModeRows the whole list, both from the same read-only storage. Order matters,
 * because lookup goes by the mode's numeric value.
 */
#include "play/ModeTable.h"

#include <array>

#include "core/hub/GameManager.h"
#include "core/records/PlayerComplexity.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU9.h"
#include "core/hub/ServiceProvider.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/target/TargetGeneration.h"
#include "modes/trees/TreesGeneration.h"
#include "play/GamePlayModule.h"
#include "play/ParticlesManager.h"
#include "play/PointsControl.h"
#include "play/RowsByMode.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"

namespace thunk {
namespace {

using G = GameMode;
using A = AnalyticsEventsControl;
using C = PlayerComplexity;
using M = GameManager;
using P = ParticlesManager;
using Pc = PointsControl;
using U9 = PlayerDataU9;
using R = GamePlayModule;
using Gui = GuiManager;
using RS = ModeRow::RestartStats;
using S = ServiceProvider;
using Gen = ModeGeneration;

// The initializers must follow the order in which ModeRow declares its fields, and a field left
// out keeps its default there, such as counterReactions true. The number lambdas read the records
// at each call, so nothing here goes stale. In the cycle, next and previous mirror each other:
// Endless, Trees, Target, Race, Fight, Boom, Meditation and back, so putting a mode in means
// changing both neighbours. EndlessMultiPlayer points into the cycle, but no row points back to
// it.
constexpr std::array<ModeRow, 9> kRows{{
    {.mode = G::Endless, .name = "Endless", .card = 1, .next = G::Trees, .previous = G::Meditation,
     .throws = &U9::arcadeThrows, .throwEvent = &A::ArcadeModeThrowKnife,
     .stickEvent = &A::ArcadeModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.Data().endlessTotalObjects; },
     .currentStage = [](const M& m) { return m.Data().endlessTotalObjects; },
     .complexitySticks = &C::arcadeComplexitySticks, .complexityNotSticks = &C::arcadeComplexityNotSticks,
     .generation = []() -> Gen* { return S::EndlessGeneration(); }, .preparesPools = true,
     .ambience = "ambienceCabin", .particles = &P::endless,
     .container = &P::endlessContainer, .idleParticles = &P::endlessModeIdleParticles,
     .pointsTarget = &Pc::endlessPointMovingTarget, .pointsThrustIcon = &Pc::endlessThrustSprite,
     .roundReactions = true,
     .prepareReadOuts = &Gui::PrepareEndless, .endlessTV = true, .restartStats = RS::Keep,
     .thrusted = &R::ThrustedEndless, .lost = &R::LostEndless, .saveStats = &R::ShowBestAnimated,
     .best = [](const M& m) { return m.Data().endlessTotalObjects; }},
    {.mode = G::Meditation, .name = "Meditation", .card = 0, .next = G::Endless, .previous = G::Boom,
     .throws = &U9::comboThrows, .throwEvent = &A::ComboModeThrowKnife,
     .stickEvent = &A::ComboModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.Data().meditationMaxThrust; },
     .currentStage = [](const M& m) { return m.Data().meditationMaxThrust; },
     .complexitySticks = &C::comboComplexitySticks, .complexityNotSticks = &C::comboComplexityNotSticks,
     .wholeNotSticks = true, .generation = []() -> Gen* { return S::MediationGeneration(); }, .preparesPools = true,
     .ambience = "ambienceZen", .particles = &P::mediation,
     .container = &P::mediationContainer,
     .uniqueThrust = [](const M& m) { return m.gamePlayModule && m.gamePlayModule->InZenCombo; },
     .uniqueThrustParticles = &P::zenComboUniqueParticles,
     .pointsTarget = &Pc::zenPointMovingTarget, .pointsThrustIcon = &Pc::zenThrustSprite,
     .pointsTurnIcon = &Pc::zenTurnSprite,
     .prepareReadOuts = &Gui::PrepareZen, .scoresFlips = true, .restartStats = RS::Clear, .thrusted = &R::ThrustedMeditation,
     .lost = &R::LostMeditation, .saveStats = &R::SaveStatsMeditation,
     .best = [](const M& m) { return m.Data().meditationMaxThrust; }, .weaponMultiplier = true,
     .clubMultiplier = true},
    {.mode = G::Trees, .name = "Trees", .card = 2, .next = G::Target, .previous = G::Endless,
     .throws = &U9::climbThrows, .throwEvent = &A::ClimbModeThrowKnife,
     .stickEvent = &A::ClimbModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.DataU2().droneKickedCount; },
     .currentStage = [](const M& m) { return m.ClimbSessionDroneKickedOut; },
     .complexitySticks = &C::climbComplexitySticks, .complexityNotSticks = &C::climbComplexityNotSticks,
     .forceRatio = &M::treesAdaptiveRatio,
     .generation = []() -> Gen* { return S::TreesGeneration(); }, .preparesPools = true,
     .ambience = "ambienceSeq", .particles = &P::trees,
     .container = &P::treesContainer, .idleParticles = &P::treesModeIdleParticles,
     .pointsTarget = &Pc::treesPointMovingTarget, .pointsThrustIcon = &Pc::treesThrustSprite, .turnsAboutY = true,
     .spawnAngle = -90,
     .prepareReadOuts = &Gui::PrepareTrees, .offersRevive = true, .restartStats = RS::Clear,
     .restarted = &R::RestartTrees, .thrusted = &R::ThrustedTrees, .lost = &R::LostTrees,
     .saveStats = &R::SaveStatsTrees, .best = [](const M& m) { return static_cast<int>(m.Data().treesMaxHeight); }},
    {.mode = G::Target, .name = "Target", .card = 3, .next = G::Race, .previous = G::Trees,
     .throws = &U9::targetThrows, .throwEvent = &A::TargetModeThrowKnife,
     .stickEvent = &A::TargetModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.DataU9().targetBoxReceived; },
     .currentStage = [](const M& m) { return m.TargetSessionBoxReceived; },
     .complexitySticks = &C::targetComplexitySticks, .complexityNotSticks = &C::targetComplexityNotSticks,
     .generation = []() -> Gen* { return S::TargetGeneration(); }, .preparesPools = true,
     .ambience = "ambienceTarget", .particles = &P::target,
     .container = &P::targetContainer, .idleParticles = &P::targetModeLeafsParticles,
     .pointsTarget = &Pc::targetPointMovingTarget, .pointsThrustIcon = &Pc::targetThrustSprite, .turnsAboutY = true,
     .prepareReadOuts = &Gui::PrepareTarget, .prepareTargetAttempt = true, .restartStats = RS::Clear,
     .restarted = &R::RestartTarget, .targetHit = &R::TargetHit, .lost = &R::LostTarget,
     .saveStats = &R::SaveStatsTarget, .best = [](const M& m) { return m.Data().targetMaxCombo; },
     .weaponMultiplier = true, .clubMultiplier = true},
    // Plays as Endless in the cycle and the ambience; no counters, no pair.
    {.mode = G::EndlessMultiPlayer, .name = "EndlessMultiPlayer", .card = 4, .next = G::Trees,
     .previous = G::Meditation, .ambience = "ambienceCabin", .particles = &P::mediation,
     .pointsTarget = &Pc::zenPointMovingTarget, .pointsThrustIcon = &Pc::zenThrustSprite},
    {.mode = G::Race, .name = "Race", .card = 5, .next = G::Fight, .previous = G::Target,
     .throws = &U9::raceThrows, .throwEvent = &A::RaceModeThrowKnife,
     .stickEvent = &A::RaceModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.DataU2().raceTotalWeapons; },
     .currentStage = [](const M& m) { return m.DataU2().raceWeaponsIndex; },
     .complexitySticks = &C::raceComplexitySticks, .complexityNotSticks = &C::raceComplexityNotSticks,
     .forceRatio = &M::raceAdaptiveRatio,
     .generation = []() -> Gen* { return S::RaceGeneration(); }, .preparesPools = true,
     .ambience = "ambienceZen", .particles = &P::race,
     .container = &P::raceContainer, .idleParticles = &P::raceModeIdleParticles,
     .uniqueThrust = [](const M& m) {
       // The index counts from 0, so with 30 weapons index 29 gives 30 and the condition holds,
       // while 28 gives 29 and it does not. The play module is tested first, as in Meditation's
       // condition, and without it the answer is false, which leaves the ordinary stick particles
       // in use.
       return m.gamePlayModule && m.gamePlayModule->RaceWeaponIndex() + 1 == m.GetAllWeaponsCount();
     },
     .uniqueThrustParticles = &P::raceFinalKnifeUniqueParticles,
     .pointsTarget = &Pc::racePointMovingTarget, .pointsThrustIcon = &Pc::raceThrustSprite, .roundReactions = true,
     .counterReactions = false,
     .prepareReadOuts = &Gui::PrepareRace, .keepsOnWeaponChange = true, .lendsWeapons = true,
     .restarted = &R::RestartRace, .thrusted = &R::ThrustedRace, .lost = &R::LostRace,
     .saveStats = &R::SaveStatsRace, .best = [](const M& m) { return m.DataU2().raceTotalWeapons; }},
    {.mode = G::Fight, .name = "Fight", .card = 6, .next = G::Boom, .previous = G::Race,
     .throws = &U9::fightThrows, .throwEvent = &A::FightModeThrowKnife,
     .stickEvent = &A::FightModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.DataU4().maxFightLevel; },
     .currentStage = [](const M& m) { return m.DataU4().fightLevel; },
     .complexitySticks = &C::fightComplexitySticks, .complexityNotSticks = &C::fightComplexityNotSticks,
     .generation = []() -> Gen* { return S::FightGeneration(); },
     .ambience = "ambienceFight", .particles = &P::fight,
     .container = &P::fightContainer, .idleParticles = &P::fightModeIdleParticles,
     .pointsTarget = &Pc::fightPointMovingTarget, .pointsThrustIcon = &Pc::endlessThrustSprite,
     .roundReactions = true, .counterReactions = false,
     .continueRound =
         [](M& m) {
           // The generator is read from the game manager's own field, and when that is empty the
           // call does nothing. The entry itself is still non-null, so testing continueRound tells
           // a caller that Fight has a continue, not that a round is there to go on with. The best
           // shown is fightLevel + 1, so a stored 0 reads as 1, while currentStage passes on the
           // raw 0.
           if (m.fightGeneration) m.fightGeneration->ButtonContinueYes();
         },
     .prepareReadOuts = &Gui::PrepareFight, .spawnSavesStats = true, .spawned = &R::SpawnedFight,
     .thrusted = &R::ThrustedFight,
     .saveStats = &R::ShowBestAnimated, .best = [](const M& m) { return m.DataU4().fightLevel + 1; }},
    {.mode = G::Boom, .name = "Boom", .card = 7, .next = G::Meditation, .previous = G::Fight,
     .throws = &U9::boomThrows, .throwEvent = &A::BoomModeThrowKnife,
     .stickEvent = &A::BoomModeThrowKnifeStickedSuccesfull,
     .maxStage = [](const M& m) { return m.DataU7().maxBoomLevel; },
     .currentStage = [](const M& m) { return m.DataU7().boomLevel; },
     .complexitySticks = &C::boomComplexitySticks, .complexityNotSticks = &C::boomComplexityNotSticks,
     .forceRatio = &M::boomAdaptiveRatio, .generation = []() -> Gen* { return S::BoomGeneration(); },
     .ambience = "ambienceSeq", .particles = &P::boom,
     .container = &P::boomContainer,
     .pointsTarget = &Pc::boomPointMovingTarget, .pointsThrustIcon = &Pc::zenThrustSprite,
     .pointsAfterLoss = true, .reactions = false,
     .continueRound =
         [](M& m) {
           // Works as Fight's entry does; these two are the only rows with a continue. Boom also
           // names RestartBoom for both restarted and spawned, so a change to that method affects
           // both hooks. Its best is the stored level plus 1 as well: boomLevel 4 reads as 5.
           if (m.boomGeneration) m.boomGeneration->ButtonContinueYes();
         },
     .prepareReadOuts = &Gui::PrepareBoom, .spawnSavesStats = true, .restarted = &R::RestartBoom,
     .spawned = &R::RestartBoom,
     .thrusted = &R::ThrustedBoom, .lost = &R::LostBoom, .saveStats = &R::ShowBest,
     .best = [](const M& m) { return m.DataU7().boomLevel + 1; }, .clubMultiplier = true},
    {.mode = G::None, .particles = &P::mediation,
     .pointsTarget = &Pc::zenPointMovingTarget, .pointsThrustIcon = &Pc::zenThrustSprite},
}};

// A row out of order would give one mode the counters and hooks of another with no error at run
// time, so the build stops here instead. A new enumerator needs its row at the matching position
// and an array size larger than 9. The check needs kRows to stay constexpr, so every entry must be
// a constant expression.
static_assert(RowsFollowTheEnumeration(kRows), "the rows are indexed by GameMode");

}  // namespace

// The reference points into static storage and stays valid for the whole run, but it does not
// follow a later change of mode. Many pointer fields may be null and need a test before use;
// particles, pointsTarget and pointsThrustIcon are filled in all nine rows, None included.
const ModeRow& ModeRowOf(GameMode mode) { return RowOfMode(kRows, mode); }

// The array converts to a span without copying. The list includes None and EndlessMultiPlayer,
// whose throws, generation and best are null, so a loop has to test such fields: a walk over the
// throw counters meets seven rows with one and two without.
std::span<const ModeRow> ModeRows() { return kRows; }

}  // namespace thunk
