/*
 * Reads, writes and copies the landing angles. Angles pairs each JSON key with its field, and both
 * ToJson and FromJson walk that one list, so the two directions use the same keys.
 */
#include "play/ThrustParametrs.h"

#include "engine/physics/Collider.h"
#include "engine/json/Json.h"

namespace thunk {

namespace {

// Self is const when writing and mutable when reading. A new angle has to be added here to be
// stored.
template <class Self, class F>
void Angles(Self& s, F&& field) {
  field("minLeftThrustAngle", s.minLeftThrustAngle);
  field("minLoseLeftThrustAngle", s.minLoseLeftThrustAngle);
  field("maxLeftThrustAngle", s.maxLeftThrustAngle);
  field("maxLoseLeftThrustAngle", s.maxLoseLeftThrustAngle);
  field("minRightThrustAngle", s.minRightThrustAngle);
  field("minLoseRightThrustAngle", s.minLoseRightThrustAngle);
  field("maxRightThrustAngle", s.maxRightThrustAngle);
  field("maxLoseRightThrustAngle", s.maxLoseRightThrustAngle);
}

}  // namespace

void ThrustParametrs::CopyAnglesFrom(const ThrustParametrs& other) {
  // The whole-struct assignment below also replaces the collider, so it is set aside first and put
  // back.
  engine::Ref<engine::Collider> keep = contactCollider;
  *this = other;
  contactCollider = keep;
}

engine::Json ThrustParametrs::ToJson(const std::string& partName) const {
  engine::Json json = engine::Json::object();
  Angles(*this, [&json](const char* key, float value) { json[key] = value; });
  json["contactCollider"] = partName;
  return json;
}

ThrustParametrs ThrustParametrs::FromJson(const engine::Json& json, std::string* partName) {
  ThrustParametrs p;
  // Anything but an object gives zero angles and leaves partName untouched.
  if (!json.is_object()) return p;
  Angles(p, [&json](const char* key, float& value) {
    auto it = json.find(key);
    value = it != json.end() && it->is_number() ? it->get<float>() : 0.0f;
  });
  if (partName) {
    auto it = json.find("contactCollider");
    *partName = it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  }
  return p;
}

}  // namespace thunk
