/*
 * Turns a JSON asset of clips and controllers into engine animator controllers and hands out
 * shared copies. A request goes through AnimationFromAsset, which reads the asset on its first use
 * and keeps the parsed data beside the controllers already made. On a miss, Controller builds the
 * states and transitions and calls Clip for each state that names a clip. A bad track, clip name
 * or receiver is logged and left out, while the rest of the controller is still built.
 */
#include "scene/AnimationData.h"

#include <map>

#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "screens/receivers/Receivers.h"

namespace thunk::scene {
namespace {

using engine::Json;

// The names are matched exactly as spelled here, so "alpha" or "localPositionX" in the data is an
// unknown property. A new animated property needs a row here before clips can use it.
const std::map<std::string, engine::AnimatedProperty>& Properties() {
  using P = engine::AnimatedProperty;
  static const std::map<std::string, P> properties = {
      {"LocalPositionX", P::LocalPositionX}, {"LocalPositionY", P::LocalPositionY},
      {"LocalPositionZ", P::LocalPositionZ}, {"LocalEulerX", P::LocalEulerX},
      {"LocalEulerY", P::LocalEulerY},       {"LocalScaleX", P::LocalScaleX},
      {"LocalScaleY", P::LocalScaleY},
      {"LocalScaleZ", P::LocalScaleZ},       {"LocalEulerZ", P::LocalEulerZ},
      {"ColorR", P::ColorR},                 {"ColorG", P::ColorG},
      {"ColorB", P::ColorB},                 {"Alpha", P::Alpha},
      {"Active", P::Active}};
  return properties;
}

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, const Json& data) {
  engine::AnimationClip clip{.name = name, .loop = data.value("loop", false), .length = data.value("length", 0.0f)};
  for (const Json& track : data.value("tracks", Json::array())) {
    const auto property = Properties().find(track.value("property", std::string()));
    // Just this track is dropped; the clip keeps its other tracks and its events.
    if (property == Properties().end()) {
      engine::Log::Error("[Animations] clip " + name + ": unknown property " + track.value("property", std::string()));
      continue;
    }
    // A key that is not a pair of two numbers is skipped without a log line. A track left with no
    // keys is still added, with an empty curve.
    std::vector<engine::Keyframe> keys;
    for (const Json& key : track.value("keys", Json::array()))
      if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
        keys.push_back({.time = key[0].get<float>(), .value = key[1].get<float>()});
    engine::AnimationCurve curve(std::move(keys));
    // The tangents are set once the curve holds its keys, since they follow from neighbouring
    // keys: [0, 0] and [0.5, 10] give 5 at 0.25.
    curve.SetLinearTangents();
    if (clip.loop) curve.postWrapMode = engine::WrapMode::Loop;
    clip.tracks.push_back({.path = track.value("path", std::string()), .property = property->second, .curve = curve});
  }
  // Events: [[time, "method"], ...], offered to the receivers on the animator's object.
  for (const Json& event : data.value("events", Json::array()))
    if (event.is_array() && event.size() == 2 && event[0].is_number() && event[1].is_string())
      clip.events.push_back({.time = event[0].get<float>(), .functionName = event[1].get<std::string>()});
  return engine::AnimationClip::Create(std::move(clip));
}

std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name, const Json& data,
                                                             const Json& clips) {
  engine::AnimatorController c{.name = name};
  for (const Json& parameter : data.value("parameters", Json::array()))
    if (parameter.is_string()) c.parameters.push_back({.name = parameter.get<std::string>()});
  for (const Json& state : data.value("states", Json::array())) {
    engine::AnimatorState s{.name = state.value("name", std::string()), .speed = state.value("speed", 1.0f)};
    const std::string clip = state.value("clip", std::string());
    if (!clip.empty()) {
      // A state whose clip is not found stays in the controller without a clip, so transitions to
      // it still have a target.
      if (auto it = clips.find(clip); it != clips.end())
        s.clip = Clip(clip, *it);
      else
        engine::Log::Error("[Animations] controller " + name + ": no clip " + clip);
    }
    for (const Json& receiver : state.value("behaviours", Json::array())) {
      // An entry that is not a string gives an empty factory too, so both kinds of bad entry end
      // in the same error below; dump() can print either.
      engine::BehaviourFactory factory = receiver.is_string() ? ReceiverByName(receiver.get<std::string>()) : nullptr;
      if (factory)
        s.behaviours.push_back(std::move(factory));
      else
        engine::Log::Error("[Animations] controller " + name + ": unknown receiver " + receiver.dump());
    }
    c.states.push_back(std::move(s));
  }
  // "anyStateToSelf": the controller's transitions from every state also lead back into
  // their own target, using up its trigger.
  const bool anyStateToSelf = data.value("anyStateToSelf", false);
  for (const Json& transition : data.value("transitions", Json::array())) {
    engine::AnimatorTransition t{.from = transition.value("from", std::string()),
                                 .to = transition.value("to", std::string())};
    // Both an empty "from" and the literal "Any State" count as coming from every state.
    // Transitions from a named state do not get this flag.
    t.canTransitionToSelf = anyStateToSelf && (t.from.empty() || t.from == "Any State");
    for (const Json& trigger : transition.value("triggers", Json::array()))
      if (trigger.is_string()) t.conditions.push_back({.parameter = trigger.get<std::string>()});
    // Presence is what counts, not the value: "exitTime": 0 still sets hasExitTime, while leaving
    // the key out does not.
    if (auto exit = transition.find("exitTime"); exit != transition.end() && exit->is_number()) {
      t.hasExitTime = true;
      t.exitTime = exit->get<float>();
    }
    c.transitions.push_back(std::move(t));
  }
  c.defaultState = data.value("default", std::string());
  return engine::AnimatorController::Create(std::move(c));
}

struct Cache {
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers;
  bool loaded = false;
  Json data;
};

// One cache per animations asset.
std::map<std::string, Cache>& TheCaches() {
  static std::map<std::string, Cache> caches;
  // Being a static's initialiser, the registration runs once however often this function is
  // called. The clearing callback drops the parsed data and the cache's hold on the controllers;
  // shared pointers already handed out keep theirs alive.
  static const bool registered = (engine::Statics::Register([] { TheCaches().clear(); }), true);
  (void)registered;
  return caches;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> AnimationFromAsset(const std::string& asset, const std::string& name) {
  // The first request for an asset creates its empty entry here. Adding other assets later does
  // not move it, as std::map keeps its elements in place.
  Cache& cache = TheCaches()[asset];
  if (!cache.loaded) {
    // Set before the load is tried, so the asset is read at most once until the caches are
    // cleared, whether or not the load succeeds.
    cache.loaded = true;
    if (auto loaded = engine::Resources::LoadJson(asset); loaded && loaded->is_object())
      cache.data = std::move(*loaded);
    else
      engine::Log::Error("[Animations] " + asset + " is missing");
  }
  if (auto it = cache.controllers.find(name); it != cache.controllers.end()) return it->second;
  const Json controllers = cache.data.value("controllers", Json::object());
  auto it = controllers.find(name);
  // A failed lookup is not remembered, so each further request for the same unknown name logs
  // again.
  if (it == controllers.end()) {
    engine::Log::Error("[Animations] no controller " + name);
    return nullptr;
  }
  auto controller = Controller(name, *it, cache.data.value("clips", Json::object()));
  cache.controllers[name] = controller;
  return controller;
}

std::shared_ptr<const engine::AnimatorController> GuiAnimation(const std::string& name) {
  return AnimationFromAsset("Gui/Animations", name);
}

}  // namespace thunk::scene
