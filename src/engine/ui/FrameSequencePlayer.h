#pragma once
// Plays a frame sequence (a clip of pictures cut from one sheet, with its length in
// seconds) on an interface image: the frame shown is the one the playback position falls in.
// It moves on with the frame's game time by itself, or by the owner's Advance where game
// time stands still (a layer above a suspended scene). Nothing allocates while it plays.
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class UiImage;

struct FrameSequence {
  std::vector<std::shared_ptr<Sprite>> frames;
  double length = 0;  // seconds

  // Cuts `count` frames, row by row from the top left, from a sheet of columns x rows
  // equal cells; nullptr when the sheet cannot hold them.
  static std::shared_ptr<FrameSequence> FromSheet(Image sheet, int columns, int rows, int count, double length);
};

class FrameSequencePlayer : public Component {
 public:
  std::string TypeName() const override { return "FrameSequencePlayer"; }
  void Update() override;

  void SetSequence(std::shared_ptr<const FrameSequence> sequence);
  const std::shared_ptr<const FrameSequence>& Sequence() const { return sequence_; }
  // From the start.
  void Play();
  void Stop();
  // Moves the position on by dt seconds and shows its frame.
  void Advance(double dt);

  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }  // seconds from the start
  double Length() const { return sequence_ ? sequence_->length : 0; }
  int FrameIndex() const;

  // Where the frames show.
  Ref<UiImage> target;
  bool loop = false;
  // Set: Update does not move it on (the owner calls Advance).
  bool manual = false;

 private:
  void ShowFrame();

  std::shared_ptr<const FrameSequence> sequence_;
  double time_ = 0;
  bool playing_ = false;
  int shown_ = -1;
};

}  // namespace engine
