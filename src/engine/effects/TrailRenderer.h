#pragma once
// A ribbon left behind a moving object: points dropped as it moves live `time` seconds and
// narrow and fade from start to end. The trail can be initialised, switched on, switched off
// at once (it disappears), or faded out over a time (invisible once that time has passed).
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailDef {
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  int maxPoints = 128;
  bool emitting = true;
};

class TrailRenderer : public Renderer {
 public:
  TrailRenderer() : TrailRenderer(TrailDef{}) {}
  explicit TrailRenderer(TrailDef def);

  TrailDef& Settings() { return def_; }
  // Forgets the points and any fade; keeps the emitting flag.
  void Initialize();
  // Starts emitting from the current position at full strength.
  void TurnOn();
  // Stops emitting and removes the trail at once.
  void TurnOff();
  // Stops emitting and fades the whole trail to nothing over the given seconds.
  void FadeOut(float seconds);
  void Clear();

  bool Emitting() const { return def_.emitting; }
  bool IsFading() const { return fading_; }
  // 1 at full strength, down to 0 at the end of a fade.
  float Alpha() const;
  // Something would be drawn: two points or more and some alpha left.
  bool IsVisible() const;
  int PointCount() const { return static_cast<int>(points_.size()); }

  void Update() override;
  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "TrailRenderer"; }

 private:
  struct Point {
    Vector3 position;
    double born = 0;
  };
  void AddPoint(const Vector3& p, double now);

  TrailDef def_;
  std::vector<Point> points_;
  std::vector<Vector3> scratchPositions_;
  std::vector<float> scratchWidths_, scratchUs_;
  std::vector<Color> scratchColors_;
  Mesh mesh_;
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fading_ = false;
  bool faded_ = false;
};

}  // namespace engine
