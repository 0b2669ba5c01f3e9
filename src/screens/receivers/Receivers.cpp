/*
 * Maps a receiver's class name to a factory for that behaviour, so that animator states described
 * by data can be given C++ reactions. The match is exact, odd spellings included, so a renamed
 * class needs its string here kept in step with the data.
 */
#include "screens/receivers/Receivers.h"

#include <memory>

#include "screens/receivers/DisableAnimatorObject.h"
#include "screens/receivers/DisableCoinsParentAnimator.h"
#include "screens/receivers/DisableFullTutor.h"
#include "screens/receivers/DisableGoldenBag.h"
#include "screens/receivers/DisablePopUpAchievmentsAnimator.h"
#include "screens/receivers/DisablePopUpGachaWindow.h"
#include "screens/receivers/DisableWeaponAnimator.h"
#include "progression/PopUpAchivmentsReciver.h"

namespace thunk {
namespace {

// The lambda captures nothing, so the factory can be kept and called repeatedly; a call builds a
// new T.
template <class T>
engine::BehaviourFactory Make() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace

engine::BehaviourFactory ReceiverByName(std::string_view name) {
  if (name == "DisableAnimatorObject") return Make<DisableAnimatorObject>();
  if (name == "DisableCoinsParentAnimator") return Make<DisableCoinsParentAnimator>();
  if (name == "DisableGoldenBag") return Make<DisableGoldenBag>();
  if (name == "DisablePopUpAchievmentsAnimator") return Make<DisablePopUpAchievmentsAnimator>();
  if (name == "DisablePopUpGachaWindow") return Make<DisablePopUpGachaWindow>();
  if (name == "DisableWeaponAnimator") return Make<DisableWeaponAnimator>();
  if (name == "DisableFullTutor") return Make<DisableFullTutor>();
  if (name == "ResetTrigerFullTutor") return Make<ResetTrigerFullTutor>();
  if (name == "PopUpAchivmentsReciver") return Make<PopUpAchivmentsReciver>();
  // An unmatched name gives an empty factory, not an error, so it has to be tested before it is
  // called.
  return {};
}

}  // namespace thunk
