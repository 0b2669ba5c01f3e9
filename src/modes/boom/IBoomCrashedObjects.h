#pragma once
// What every breakable of a Boom level offers the mode and its weapons: take damage (from a
// stick into col, or a blast or bullet with none), come back whole, take a bullet hit.
namespace engine {
class Collider;
}

namespace thunk {

class IBoomCrashedObjects {
 public:
  virtual ~IBoomCrashedObjects() = default;
  virtual void Break(float damage, engine::Collider* col) = 0;
  virtual void Restart() = 0;
  virtual void BulletBreak() = 0;
};

// The damage of a blast and of a bullet.
inline constexpr float kBlastDamage = 10;
inline constexpr float kBulletDamage = 1.5f;

}  // namespace thunk
