#pragma once
// Base of the joint components: ties the rigid body on this object to a connected body, or
// to the world when there is none. Anchors are in the local space of each object (the
// connected anchor is a world point when there is no connected body). A joint exists while
// it is enabled on an active object; destroying it releases the bodies.
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointRecord;
}

enum class JointKind { Hinge, Fixed };

struct JointDef {
  Rigidbody* connectedBody = nullptr;
  Vector3 anchor;
  Vector3 axis{1, 0, 0};  // hinge axis, local to this object
  Vector3 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;  // take the connected anchor from the anchor when built
  bool enableCollision = false;              // let the two bodies collide with each other
};

class Joint : public Component {
 public:
  ~Joint() override;

  JointKind Kind() const { return kind_; }
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  Vector3 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool value);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint(JointKind kind, const JointDef& def);
  void Changed();
  Vector3 axis_;

 private:
  friend class PhysicsWorld;
  void Awake() override;

  PhysicsWorld* physics_ = nullptr;
  detail::JointRecord* record_ = nullptr;
  JointKind kind_;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 connectedAnchor_;
  bool autoConfigure_;
  bool enableCollision_;
};

}  // namespace engine
