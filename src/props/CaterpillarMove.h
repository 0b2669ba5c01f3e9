#pragma once
// A caterpillar that crawls from where it was placed to its end point at its own speed when
// the scene tells it to move, and starts over from its place once it has arrived.
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace thunk {

class CaterpillarMove : public engine::Component {
 public:
  void Awake() override;
  void OnDisable() override { StopAllTasks(); }
  void Move();
  void Stop() { StopAllTasks(); }

  // Set in the scene: the end point as an offset from the placed position, and units per second.
  engine::Vector3 endOffset{6, 0, 0};
  float speed = 1;

 private:
  engine::Task Crawl();
  engine::Vector3 startPos;
  engine::Vector3 endPos;
};

}  // namespace thunk
