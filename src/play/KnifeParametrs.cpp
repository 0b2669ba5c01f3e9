/*
 * Converts weapon settings, single or as a list, to and from JSON. Fields holds the key table for
 * six of the float members and serves both directions, so their names cannot drift apart; the
 * other members are written and read by hand and need a change on both sides. Reading is lenient
 * about the values in a record but strict about the shape of the list.
 */
#include "play/KnifeParametrs.h"
#include "engine/json/Json.h"

namespace thunk {

namespace {

// Self is deduced as const when writing and mutable when reading, so one table can pass values to
// one callback and references to the other.
template <class Self, class F>
void Fields(Self& s, F&& field) {
  field("forceRatio", s.forceRatio);
  field("torqueRatio", s.torqueRatio);
  field("minLeftThrustAngle", s.minLeftThrustAngle);
  field("maxLeftThrustAngle", s.maxLeftThrustAngle);
  field("minRightThrustAngle", s.minRightThrustAngle);
  field("maxRightThrustAngle", s.maxRightThrustAngle);
}

}  // namespace

// Overwrites every argument. The two cabbage stalk angles are not among them and have to be read
// from the members.
void KnifeParametrs::GetParametrs(float& force, float& torque, float& minLeft, float& maxLeft, float& minRight,
                                  float& maxRight, int& particles, float& add) const {
  force = forceRatio;
  torque = torqueRatio;
  minLeft = minLeftThrustAngle;
  maxLeft = maxLeftThrustAngle;
  minRight = minRightThrustAngle;
  maxRight = maxRightThrustAngle;
  particles = particlesAmount;
  add = addAngle;
}

engine::Json KnifeParametrs::ToJson() const {
  engine::Json json = engine::Json::object();
  json["name"] = name;
  Fields(*this, [&json](const char* key, float value) { json[key] = value; });
  json["particlesAmount"] = particlesAmount;
  json["addAngle"] = addAngle;
  json["minCabbageStalkAngle"] = minCabbageStalkAngle;
  json["maxCabbageStalkAngle"] = maxCabbageStalkAngle;
  return json;
}

KnifeParametrs KnifeParametrs::FromJson(const engine::Json& json) {
  KnifeParametrs p;
  if (!json.is_object()) return p;
  // Leaves out untouched unless the key holds a number; a whole number such as 3 is accepted and
  // becomes 3.0f.
  auto number = [&json](const char* key, float& out) {
    auto it = json.find(key);
    if (it != json.end() && it->is_number()) out = it->get<float>();
  };
  if (auto it = json.find("name"); it != json.end() && it->is_string()) p.name = it->get<std::string>();
  Fields(p, number);
  // Stricter than the floats: a fractional value is skipped rather than truncated, and the count
  // stays 0.
  if (auto it = json.find("particlesAmount"); it != json.end() && it->is_number_integer())
    p.particlesAmount = it->get<int>();
  number("addAngle", p.addAngle);
  number("minCabbageStalkAngle", p.minCabbageStalkAngle);
  number("maxCabbageStalkAngle", p.maxCabbageStalkAngle);
  return p;
}

engine::Json KnifesJson::ToJson() const {
  engine::Json list = engine::Json::array();
  for (const KnifeParametrs& k : knifes) list.push_back(k.ToJson());
  return engine::Json{{"knifes", list}};
}

std::optional<KnifesJson> KnifesJson::FromJson(const engine::Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto it = json.find("knifes");
  if (it == json.end() || !it->is_array()) return std::nullopt;
  KnifesJson out;
  for (const auto& entry : *it) {
    // One entry that is not an object rejects the whole list, so callers never receive part of it.
    // An empty array is still valid.
    if (!entry.is_object()) return std::nullopt;
    out.knifes.push_back(KnifeParametrs::FromJson(entry));
  }
  return out;
}

}  // namespace thunk
