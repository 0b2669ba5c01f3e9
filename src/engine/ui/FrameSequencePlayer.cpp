/*
 * Cuts a sheet image into sprites that share one texture, and turns a playback position in seconds
 * into the sprite shown on the target image. Time enters through Advance, which wraps or stops at
 * the end and then calls ShowFrame; that asks FrameIndex for the frame and touches the target only
 * when the index differs from the last one shown. Setting a sequence or playing resets both the
 * position and the remembered index.
 */
#include "engine/ui/FrameSequencePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/UiImage.h"

namespace engine {

std::shared_ptr<FrameSequence> FrameSequence::FromSheet(Image sheet, int columns, int rows, int count, double length) {
  if (columns <= 0 || rows <= 0 || count <= 0 || count > columns * rows || sheet.Empty() || length <= 0) return nullptr;
  const int cellW = sheet.width / columns, cellH = sheet.height / rows;
  if (cellW <= 0 || cellH <= 0) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->image = std::move(sheet);
  auto sequence = std::make_shared<FrameSequence>();
  sequence->length = length;
  for (int i = 0; i < count; ++i) {
    auto sprite = Sprite::Create(texture);
    const int column = i % columns, row = i / columns;
    // Sprite rectangles count from the texture's bottom; the sheet's rows from its top.
    sprite->x = static_cast<float>(column * cellW);
    // In a sheet 100 pixels high with two rows, cellH is 50, so row 0 gets y = 50 and row 1 gets y
    // = 0.
    sprite->y = static_cast<float>(texture->image.height - (row + 1) * cellH);
    sprite->width = static_cast<float>(cellW);
    sprite->height = static_cast<float>(cellH);
    sequence->frames.push_back(std::move(sprite));
  }
  return sequence;
}

void FrameSequencePlayer::SetSequence(std::shared_ptr<const FrameSequence> sequence) {
  sequence_ = std::move(sequence);
  time_ = 0;
  shown_ = -1;
  ShowFrame();
}

void FrameSequencePlayer::Play() {
  time_ = 0;
  playing_ = sequence_ != nullptr;
  shown_ = -1;
  ShowFrame();
}

void FrameSequencePlayer::Stop() { playing_ = false; }

void FrameSequencePlayer::Update() {
  if (!manual) Advance(engine::Time::DeltaTime());
}

void FrameSequencePlayer::Advance(double dt) {
  if (!playing_ || !sequence_) return;
  time_ += dt;
  const double length = sequence_->length;
  if (time_ >= length) {
    if (loop && length > 0) {
      // Keeps the overshoot so the loop stays in phase: 2.5 s in a clip of 1 s goes on at 0.5 s.
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = false;
    }
  }
  ShowFrame();
}

int FrameSequencePlayer::FrameIndex() const {
  if (!sequence_ || sequence_->frames.empty()) return -1;
  const int count = static_cast<int>(sequence_->frames.size());
  if (sequence_->length <= 0) return 0;
  // With 4 frames over 2 s, 1.2 s gives 2.4, so frame 2. At the very end the quotient equals
  // count, and the clamp holds the last frame.
  return std::clamp(static_cast<int>(time_ / sequence_->length * count), 0, count - 1);
}

void FrameSequencePlayer::ShowFrame() {
  const int index = FrameIndex();
  // Without a target shown_ stays as it was, so the frame is still set once a target exists.
  if (index < 0 || index == shown_ || !target) return;
  shown_ = index;
  target->SetSprite(sequence_->frames[static_cast<size_t>(index)]);
}

}  // namespace engine
