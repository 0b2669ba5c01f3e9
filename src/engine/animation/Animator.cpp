/*
 * Runs a shared state machine on one object, with parameter values, track bindings and behaviours
 * kept per animator. Initialize resolves names to indices and child objects, then enters the
 * default state; Step advances the time, samples the clip, fires events, updates behaviours and
 * looks for a transition, in that order. Play and TryTransition both change state through Exit and
 * then Enter. Events, behaviours and active tracks can disable the animator or change its state
 * midway, so the code checks initialized_ and state_ again after such calls.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTarget.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Must run before the swap, since state_ indexes the old controller's states.
  Deinitialize();
  controller_ = std::move(controller);
  // Forces Initialize to rebuild the lists and make new behaviours, even when the same controller
  // is set again.
  builtFor_ = nullptr;
  if (IsActiveAndEnabled()) Initialize();
}

void Animator::OnEnable() { Initialize(); }
void Animator::OnDisable() { Deinitialize(); }
void Animator::LateUpdate() { Step(static_cast<float>(Time::DeltaTime())); }

void Animator::Initialize() {
  if (initialized_ || !controller_ || controller_->states.empty()) return;
  const AnimatorController& c = *controller_;
  // Values start from the defaults on each initialisation, so what was set before a disable does
  // not carry over.
  values_.assign(c.parameters.size(), {});
  // The log's room is made before play when the controller has triggers at all.
  for (const auto& parameter : c.parameters)
    if (parameter.type == AnimatorParameterType::Trigger) triggerLog_.reserve(kTriggerLogLength);
  for (size_t i = 0; i < c.parameters.size(); ++i)
    values_[i] = {c.parameters[i].defaultFloat, c.parameters[i].defaultInt, c.parameters[i].defaultBool};
  // Enabled again with the same controller, the states keep their lists and behaviours (made
  // once per controller), so an object switched on and off often allocates nothing.
  const bool reuse = builtFor_ == &c && runtime_.size() == c.states.size();
  if (!reuse) {
    runtime_.clear();
    runtime_.resize(c.states.size());
  }
  builtFor_ = &c;
  Transform& self = GetTransform();
  for (size_t s = 0; s < c.states.size(); ++s) {
    const AnimatorState& st = c.states[s];
    // Bindings are looked up again even when the lists are reused, as the children or their
    // components may have changed while the animator was off.
    runtime_[s].bindings.clear();
    if (st.clip) {
      for (const AnimationTrack& track : st.clip->tracks) {
        Binding b;
        Transform* t = track.path.empty() ? &self : self.Find(track.path);
        if (!t) {
          Log::Warning("Animator " + GetGameObject().name + ": clip " + st.clip->name + " animates a missing child " + track.path);
        } else {
          b.object = &t->GetGameObject();
          for (const auto& comp : t->GetGameObject().Components())
            if (auto* ct = dynamic_cast<ColorTarget*>(comp.get())) {
              b.color = ct;
              break;
            }
        }
        // A missing child still gets an empty binding, because Sample pairs binding i with track
        // i. Leaving it out would shift later tracks onto the wrong objects.
        runtime_[s].bindings.push_back(b);
      }
    }
    if (!reuse)
      for (const BehaviourFactory& make : st.behaviours)
        if (make) runtime_[s].behaviours.push_back(make());
  }
  transitionFrom_.clear();
  transitionTo_.clear();
  for (const AnimatorTransition& t : c.transitions) {
    const bool any = t.from.empty() || t.from == "Any State";
    transitionFrom_.push_back(any ? -1 : StateIndex(t.from));
    transitionTo_.push_back(StateIndex(t.to));
    if (transitionTo_.back() < 0) Log::Warning("Animator: transition to a missing state " + t.to);
  }
  // Set before Enter, which relies on it: CurrentStateInfo returns an empty info without it, and
  // the sampling and callback loops would stop early.
  initialized_ = true;
  // An unknown default name gives -1, which max turns into the first state.
  const int start = c.defaultState.empty() ? 0 : std::max(0, StateIndex(c.defaultState));
  Enter(start, 0);
}

// Stops without running exit callbacks, so a behaviour is not told of its state's end when the
// animator is disabled or its controller replaced.
void Animator::Deinitialize() {
  if (!initialized_) return;
  // The runtime lists stay until the next Initialize: a callback that disabled us may still
  // be iterating them.
  initialized_ = false;
  state_ = -1;
}

int Animator::ParameterIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->parameters.size(); ++i)
    if (controller_->parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::StateIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->states.size(); ++i)
    if (controller_->states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  // Makes room by dropping the oldest name. Names are logged even when the controller lacks such a
  // trigger or the animator is not initialised.
  if (triggerLog_.size() >= kTriggerLogLength) triggerLog_.erase(triggerLog_.begin());
  triggerLog_.emplace_back(name);
  const int i = ParameterIndex(name);
  if (i < 0 || !initialized_) return;
  // Only raises the flag; the transition itself waits for TryTransition at the end of a step.
  values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterIndex(name);
  if (i >= 0 && initialized_) values_[static_cast<size_t>(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = ParameterIndex(name);
  return i >= 0 && initialized_ && values_[static_cast<size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool v) {
  const int i = ParameterIndex(name);
  // Unknown names and calls before initialisation are ignored without a warning, as in the other
  // setters.
  if (i >= 0 && initialized_) values_[static_cast<size_t>(i)].b = v;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name);
  return i >= 0 && initialized_ && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int v) {
  const int i = ParameterIndex(name);
  if (i >= 0 && initialized_) values_[static_cast<size_t>(i)].i = v;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name);
  return i >= 0 && initialized_ ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float v) {
  const int i = ParameterIndex(name);
  if (i >= 0 && initialized_) values_[static_cast<size_t>(i)].f = v;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name);
  return i >= 0 && initialized_ ? values_[static_cast<size_t>(i)].f : 0;
}

std::string_view Animator::CurrentStateName() const {
  if (!initialized_ || state_ < 0) return {};
  // The view points into the controller's own string, so it must not outlive the controller.
  return controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::StateLength(int state) const {
  const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
  return s.clip ? s.clip->Length() : 0;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
  AnimatorStateInfo info;
  if (!initialized_ || state_ < 0) return info;
  info.name = controller_->states[static_cast<size_t>(state_)].name;
  info.length = StateLength(state_);
  // Not wrapped for looping clips: 3 seconds into a 2 second clip gives 1.5. A state without
  // length counts as finished, at 1.
  info.normalizedTime = info.length > 0 ? time_ / info.length : 1;
  return info;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  if (!initialized_) return false;
  const int s = StateIndex(state);
  if (s < 0) {
    Log::Warning("Animator " + GetGameObject().name + ": no state " + std::string(state));
    return false;
  }
  Exit();
  // An exit callback may have disabled the animator. The state did exist, so the answer is still
  // true, but nothing is entered.
  if (!initialized_) return true;
  Enter(s, normalizedTime * StateLength(s));
  return true;
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  // From a start at 0 the marker is -1, so the next range takes in an event at time 0. A start at
  // 0.5 leaves out events up to and including 0.5.
  lastEventTime_ = time > 0 ? time : -1;  // events at the entry time fire on the next step
  // Applies the new pose at once, so enter callbacks see it and not the old state's.
  Sample(state, time);
  const AnimatorStateInfo info = CurrentStateInfo();
  for (auto& b : runtime_[static_cast<size_t>(state)].behaviours) {
    b->OnStateEnter(*this, info);
    if (!initialized_) return;
  }
}

void Animator::Exit() {
  if (state_ < 0) return;
  const AnimatorStateInfo info = CurrentStateInfo();
  // Kept in a local because a callback may change state_ while the loop runs.
  const int leaving = state_;
  for (auto& b : runtime_[static_cast<size_t>(leaving)].behaviours) {
    b->OnStateExit(*this, info);
    if (!initialized_) return;
  }
}

void Animator::Sample(int state, float time) {
  const AnimatorState& st = controller_->states[static_cast<size_t>(state)];
  if (!st.clip) return;
  const AnimationClip& clip = *st.clip;
  const float length = clip.Length();
  float t = time;
  // Only a looping clip wraps its time: 5 seconds into a 2 second clip samples at 1. Otherwise the
  // curves' own wrap modes decide what lies past the end.
  if (clip.loop && length > 0) t = std::fmod(time, length);
  const auto& bindings = runtime_[static_cast<size_t>(state)].bindings;
  for (size_t i = 0; i < clip.tracks.size() && i < bindings.size(); ++i) {
    GameObject* go = bindings[i].object.Get();
    if (!go) continue;
    const AnimationTrack& track = clip.tracks[i];
    const float v = track.curve.Evaluate(t);
    Transform& tr = go->GetTransform();
    switch (track.property) {
      case AnimatedProperty::LocalPositionX:
      case AnimatedProperty::LocalPositionY:
      case AnimatedProperty::LocalPositionZ: {
        // An interface box is placed by its layout from its anchored position.
        if (track.property != AnimatedProperty::LocalPositionZ)
          if (RectTransform* rect = RectTransform::Of(*go)) {
            // Reads both axes and writes back one, so a track for x leaves y as it was.
            Vector2 a = rect->AnchoredPosition();
            (track.property == AnimatedProperty::LocalPositionX ? a.x : a.y) = v;
            rect->SetAnchoredPosition(a);
            break;
          }
        // The property's distance from the X entry picks the component, LocalPositionZ giving 2.
        // The enum order must therefore match the order of the vector's fields; rotation and scale
        // below work the same way.
        Vector3 p = tr.LocalPosition();
        (&p.x)[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalPositionX)] = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::LocalEulerX:
      case AnimatedProperty::LocalEulerY:
      case AnimatedProperty::LocalEulerZ: {
        Vector3 e = tr.LocalEulerAngles();
        (&e.x)[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalEulerX)] = v;
        tr.SetLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::LocalScaleX:
      case AnimatedProperty::LocalScaleY:
      case AnimatedProperty::LocalScaleZ: {
        Vector3 s = tr.LocalScale();
        (&s.x)[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalScaleX)] = v;
        tr.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
      case AnimatedProperty::Alpha: {
        if (!bindings[i].color) break;
        // Alpha lies 3 after ColorR, so it lands on the fourth field of the colour.
        Color c = bindings[i].color->GetColor();
        (&c.r)[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ColorR)] = v;
        bindings[i].color->SetColor(c);
        break;
      }
      case AnimatedProperty::Active:
        // Deactivating the animator's own object ends this animator's run; stop touching it.
        if (go == &GetGameObject() && v <= 0.5f) {
          go->SetActive(false);
          return;
        }
        // Calls SetActive only on a change, as this runs at every sample.
        if (go->ActiveSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
        break;
    }
    // Switching a child may run code that disables this animator, and the remaining tracks must
    // then be left alone.
    if (!initialized_) return;
  }
}

void Animator::FireEvents(int state, float from, float to) {
  const AnimatorState& st = controller_->states[static_cast<size_t>(state)];
  if (!st.clip || st.clip->events.empty()) return;
  const AnimationClip& clip = *st.clip;
  const float length = clip.Length();
  // Fires each event whose time lies in (from, to], unrolling loops of a looping clip.
  auto fireRange = [&](float a, float b) {
    for (const AnimationEvent& e : clip.events) {
      // Open at the start and closed at the end, so an event exactly on the border of two steps
      // fires once, in the earlier one.
      if (!(e.time > a && e.time <= b)) continue;
      bool handled = false;
      for (const auto& comp : GetGameObject().Components()) {
        // The result is gathered with |= and the loop goes on, so a second receiver with the same
        // method name is called too.
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(comp.get())) handled |= r->ReceiveAnimationEvent(e);
        // A receiver may have disabled the animator or moved it to another state; the remaining
        // events belong to a state no longer playing.
        if (!initialized_ || state_ != state) return false;
      }
      // Warns once per event name, or a looping clip would repeat the message on every pass.
      if (!handled && std::find(warnedEvents_.begin(), warnedEvents_.end(), e.functionName) == warnedEvents_.end()) {
        warnedEvents_.push_back(e.functionName);
        Log::Warning("Animator " + GetGameObject().name + ": no receiver for animation event " + e.functionName);
      }
    }
    return true;
  };
  if (!clip.loop || length <= 0) {
    fireRange(from, to);
    return;
  }
  // Pass k covers clip times (k * length, (k + 1) * length]; a later pass starts just before
  // its time 0 so an event at 0 fires on every loop.
  const int firstPass = from < 0 ? 0 : static_cast<int>(std::floor(from / length));
  const int lastPass = static_cast<int>(std::floor(to / length));
  // For length 2, a step from 1.5 to 4.5 covers passes 0 to 2: clip times 1.5 to 2, then the whole
  // clip, then the start up to 0.5.
  for (int k = firstPass; k <= lastPass; ++k) {
    const float base = static_cast<float>(k) * length;
    const float a = k == firstPass ? from - base : -1e-6f;
    const float b = std::min(to - base, length);
    if (!fireRange(a, b)) return;
  }
}

// All conditions must hold, and a transition without conditions passes. A condition on an unknown
// parameter fails, which blocks its transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = ParameterIndex(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[static_cast<size_t>(i)];
    const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(i)].type;
    const float x = type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = x > c.threshold; break;
      case ConditionMode::Less: ok = x < c.threshold; break;
      case ConditionMode::Equals: ok = x == c.threshold; break;
      case ConditionMode::NotEqual: ok = x != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransition() {
  const AnimatorController& c = *controller_;
  for (size_t i = 0; i < c.transitions.size(); ++i) {
    const int from = transitionFrom_[i], to = transitionTo_[i];
    const AnimatorTransition& t = c.transitions[i];
    // Skips missing targets, transitions from other states, and any-state transitions into the
    // current state unless they allow it.
    if (to < 0 || (from >= 0 && from != state_) || (from < 0 && to == state_ && !t.canTransitionToSelf)) continue;
    if (t.hasExitTime) {
      const float length = StateLength(state_);
      // A state without a clip counts as 1, so it meets the default exit time at once.
      const float normalized = length > 0 ? time_ / length : 1;
      if (normalized < t.exitTime) continue;
    }
    if (!ConditionsHold(t)) continue;
    // Consume the triggers this transition tested.
    for (const AnimatorCondition& cond : t.conditions) {
      const int p = ParameterIndex(cond.parameter);
      if (p >= 0 && c.parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(p)].b = false;
    }
    // The triggers are cleared before the callbacks run, so one set again inside an exit or enter
    // callback stays set for a later check.
    Exit();
    if (!initialized_) return true;
    Enter(to, 0);
    return true;
  }
  return false;
}

void Animator::Step(float dt) {
  // inStep_ keeps a callback that calls Step from advancing the animator a second time within the
  // same step.
  if (!initialized_ || inStep_) return;
  inStep_ = true;
  // Remembers the state this step began in, so the later stages are skipped once a callback has
  // moved to another one.
  const int state = state_;
  const float previous = lastEventTime_;
  // Both speeds multiply: 0.1 seconds at animator speed 2 and state speed 0.5 advances 0.1.
  time_ += dt * speed * controller_->states[static_cast<size_t>(state)].speed;
  // Stored before any callback runs. If an event calls Play, Enter sets its own marker, and a
  // later write here would overwrite it.
  lastEventTime_ = time_;
  Sample(state, time_);
  if (initialized_) FireEvents(state, previous, time_);
  if (initialized_ && state_ == state) {
    const AnimatorStateInfo info = CurrentStateInfo();
    for (auto& b : runtime_[static_cast<size_t>(state)].behaviours) {
      b->OnStateUpdate(*this, info);
      if (!initialized_) break;
    }
  }
  // Runs once per step, so a chain of ready transitions takes one step per state, and a state
  // entered here first advances on the next step.
  if (initialized_ && state_ == state) TryTransition();
  inStep_ = false;
}

}  // namespace engine
