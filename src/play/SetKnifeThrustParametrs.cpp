/*
 * Works on the child objects by index: child i belongs to entry i of the windows file. Collect and
 * SaveParametrs turn the weapons' current windows into such a file, while TestNewParametrs and
 * SetNewLoseParametrs first go through Imported, whose count check makes the shared index valid.
 * Names are then compared child by child, because an equal count in another order would pair a
 * weapon with foreign angles.
 */
#include "play/SetKnifeThrustParametrs.h"

#include <array>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "play/KnifeControl.h"

namespace thunk {

namespace {

constexpr std::array<const char*, 5> kTunedByHand = {"Pizza", "FireAxe", "Ax", "Tomahawk", "Guitar"};

bool TunedByHand(const std::string& name) {
  for (const char* n : kTunedByHand)
    if (name == n) return true;
  return false;
}

// The ends count as outside, and 0 is also the default of an angle that was never set, so unset
// angles are caught too.
bool OutOfCircle(float a) { return a <= 0 || a >= 360; }

}  // namespace

KnifeControl* SetKnifeThrustParametrs::Weapon(int child) const {
  return GetTransform().GetChild(child)->GetGameObject().GetComponent<KnifeControl>();
}

void SetKnifeThrustParametrs::SetParametrs() {
  for (int i = 0; i < GetTransform().ChildCount(); ++i)
    if (KnifeControl* knife = Weapon(i))
      for (ThrustParametrs& p : knife->thrustParametrs) {
        // The window runs from max up through 360 to min, so raising min and lowering max both
        // widen it: min 40 and max 300 span 100 degrees, the lose bounds 70 and 270 span 160.
        // Starting from the normal bounds, a second run gives the same result. Nothing is wrapped,
        // so a max of 20 gives -10, which TestNewParametrs reports.
        p.minLoseLeftThrustAngle = p.minLeftThrustAngle + kWidening;
        p.maxLoseLeftThrustAngle = p.maxLeftThrustAngle - kWidening;
        p.minLoseRightThrustAngle = p.minRightThrustAngle + kWidening;
        p.maxLoseRightThrustAngle = p.maxRightThrustAngle - kWidening;
      }
}

SavedThrustParametrs SetKnifeThrustParametrs::Collect() const {
  SavedThrustParametrs saved;
  for (int i = 0; i < GetTransform().ChildCount(); ++i) {
    ControllerThrustParametrs c;
    c.name = GetTransform().GetChild(i)->GetGameObject().name;
    if (KnifeControl* knife = Weapon(i))
      for (const ThrustParametrs& p : knife->thrustParametrs) {
        ThrustParametrs copy;
        // Leaves the copy's contactCollider empty, so the collected data holds no reference to
        // scene colliders.
        copy.CopyAnglesFrom(p);
        c.thrustParametrs.push_back(copy);
      }
    // A child without a KnifeControl still gets a named entry with no windows, which keeps the
    // entry count equal to the child count, as Imported demands.
    saved.controllerThrustParametrs.push_back(std::move(c));
  }
  return saved;
}

bool SetKnifeThrustParametrs::SaveParametrs(const std::string& path) {
  const std::string file = path.empty() ? engine::Resources::DataRoot() + "/" + kSavedFile : path;
  std::ofstream out(file, std::ios::trunc);
  out << engine::ToPrettyJson(Collect().ToJson()) << "\n";
  // A stream that failed to open ignores the write above and stays failed, so this one test covers
  // both cases.
  if (!out) {
    engine::Log::Error("[SetKnifeThrustParametrs] could not write " + file);
    return false;
  }
  engine::Log::Info("Save");
  return true;
}

std::optional<SavedThrustParametrs> SetKnifeThrustParametrs::Imported() const {
  auto json = engine::Resources::LoadJson(kImportedAsset);
  auto all = json ? SavedThrustParametrs::FromJson(*json) : std::nullopt;
  if (!all) {
    engine::Log::Error(std::string("[SetKnifeThrustParametrs] no windows file at ") + kImportedAsset);
    return std::nullopt;
  }
  if (static_cast<int>(all->controllerThrustParametrs.size()) != GetTransform().ChildCount()) {
    engine::Log::Warning("allParams.controllerThrustParametrs.Length != transform.childCount");
    return std::nullopt;
  }
  return all;
}

void SetKnifeThrustParametrs::TestNewParametrs() {
  const auto all = Imported();
  if (!all) return;
  for (int i = 0; i < GetTransform().ChildCount(); ++i) {
    const std::string& name = GetTransform().GetChild(i)->GetGameObject().name;
    if (all->controllerThrustParametrs[static_cast<size_t>(i)].name != name) {
      engine::Log::Warning("curParams.name != knifeController.name");
      return;
    }
    KnifeControl* knife = Weapon(i);
    if (!knife) continue;
    for (const ThrustParametrs& oldPar : knife->thrustParametrs) {
      // Logs the bare name once per window, however many of its eight angles are out.
      if (OutOfCircle(oldPar.minLeftThrustAngle) || OutOfCircle(oldPar.minLoseLeftThrustAngle) ||
          OutOfCircle(oldPar.maxLeftThrustAngle) || OutOfCircle(oldPar.maxLoseLeftThrustAngle) ||
          OutOfCircle(oldPar.minRightThrustAngle) || OutOfCircle(oldPar.minLoseRightThrustAngle) ||
          OutOfCircle(oldPar.maxRightThrustAngle) || OutOfCircle(oldPar.maxLoseRightThrustAngle))
        engine::Log::Info(name);
      // The lose window has to contain the normal one: with min 40 and max 300, lose bounds 70 and
      // 270 pass, while a lose min of 35 is logged.
      if (oldPar.minLoseLeftThrustAngle < oldPar.minLeftThrustAngle)
        engine::Log::Warning("oldPar.minLoseLeftThrustAngle < oldPar.minLeftThrustAngle " + name);
      if (oldPar.minLoseRightThrustAngle < oldPar.minRightThrustAngle)
        engine::Log::Warning("oldPar.minLoseRightThrustAngle < oldPar.minRightThrustAngle " + name);
      if (oldPar.maxLoseLeftThrustAngle > oldPar.maxLeftThrustAngle)
        engine::Log::Warning("oldPar.maxLoseLeftThrustAngle > oldPar.maxLeftThrustAngle " + name);
      if (oldPar.maxLoseRightThrustAngle > oldPar.maxRightThrustAngle)
        engine::Log::Warning("oldPar.maxLoseRightThrustAngle > oldPar.maxRightThrustAngle " + name);
    }
  }
  engine::Log::Info("Tested");
}

void SetKnifeThrustParametrs::SetNewLoseParametrs() {
  const auto all = Imported();
  if (!all) return;
  for (int i = 0; i < GetTransform().ChildCount(); ++i) {
    const std::string& name = GetTransform().GetChild(i)->GetGameObject().name;
    // Checked before the name comparison, so a hand-tuned child is skipped even if the entry at
    // its index bears another name.
    if (TunedByHand(name)) {
      engine::Log::Warning("continue " + name);
      continue;
    }
    const ControllerThrustParametrs& curParams = all->controllerThrustParametrs[static_cast<size_t>(i)];
    if (curParams.name != name) {
      engine::Log::Warning("curParams.name != knifeController.name");
      return;
    }
    KnifeControl* knife = Weapon(i);
    if (!knife) continue;
    // Edits a copy and overwrites the lose bounds alone. Normal bounds and contact part stay, and
    // windows beyond the shorter of the two lists keep their values.
    std::vector<ThrustParametrs> list = knife->GetThrustParametrs();
    for (size_t w = 0; w < list.size() && w < curParams.thrustParametrs.size(); ++w) {
      const ThrustParametrs& from = curParams.thrustParametrs[w];
      list[w].minLoseLeftThrustAngle = from.minLoseLeftThrustAngle;
      list[w].maxLoseLeftThrustAngle = from.maxLoseLeftThrustAngle;
      list[w].minLoseRightThrustAngle = from.minLoseRightThrustAngle;
      list[w].maxLoseRightThrustAngle = from.maxLoseRightThrustAngle;
    }
    knife->SetThrustParametrs(list);
  }
  engine::Log::Info("Setted");
}

}  // namespace thunk
