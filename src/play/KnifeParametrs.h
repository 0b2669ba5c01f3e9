#pragma once
// The throw settings of one weapon as the tuning tools read and write them, and the list of
// them ("KnifesParametrs"). Field names are the JSON keys, in this order.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace thunk {

struct KnifeParametrs {
  KnifeParametrs() = default;
  KnifeParametrs(std::string n, float force, float torque, float minLeft, float maxLeft, float minRight, float maxRight,
                 int particles, float add)
      : name(std::move(n)), forceRatio(force), torqueRatio(torque), minLeftThrustAngle(minLeft),
        maxLeftThrustAngle(maxLeft), minRightThrustAngle(minRight), maxRightThrustAngle(maxRight),
        particlesAmount(particles), addAngle(add) {}

  const std::string& GetName() const { return name; }
  void GetParametrs(float& force, float& torque, float& minLeft, float& maxLeft, float& minRight, float& maxRight,
                    int& particles, float& add) const;

  engine::Json ToJson() const;
  // Missing or mistyped fields keep their empty values.
  static KnifeParametrs FromJson(const engine::Json& json);

  std::string name;
  float forceRatio = 0;
  float torqueRatio = 0;
  float minLeftThrustAngle = 0;
  float maxLeftThrustAngle = 0;
  float minRightThrustAngle = 0;
  float maxRightThrustAngle = 0;
  int particlesAmount = 0;
  float addAngle = 0;
  float minCabbageStalkAngle = 0;
  float maxCabbageStalkAngle = 0;
};

struct KnifesJson {
  KnifesJson() = default;
  explicit KnifesJson(int length) : knifes(static_cast<size_t>(length < 0 ? 0 : length)) {}
  int Length() const { return static_cast<int>(knifes.size()); }
  KnifeParametrs& operator[](int i) { return knifes[static_cast<size_t>(i)]; }

  engine::Json ToJson() const;
  // nullopt for anything but an object with a "knifes" array of objects.
  static std::optional<KnifesJson> FromJson(const engine::Json& json);

  std::vector<KnifeParametrs> knifes;
};

}  // namespace thunk
