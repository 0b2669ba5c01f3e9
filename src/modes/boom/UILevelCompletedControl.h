#pragma once
// The Boom level markers of the win window: the levels won so far open with their check, the
// next one marked, the later ones locked.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine {
class Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace thunk {

class UILevelCompletedControl : public engine::Component {
 public:
  struct UIObject {
    engine::UiImage* image = nullptr;
    engine::Text* text = nullptr;
    engine::UiImage* check = nullptr;
  };

  // Once: one marker per child of groupTr but the last.
  void Init();
  // Markers 0 to level open, level + 1 next, the rest locked; only the markers that exist.
  void UpdateState(int level);

  // Set in the scene.
  std::shared_ptr<engine::Sprite> lockedSprite, nextSprite, openSprite;
  engine::Color lockedColor{0.55f, 0.55f, 0.6f, 1}, nextColor{1, 0.85f, 0.3f, 1}, openColor{1, 1, 1, 1};
  engine::Transform* groupTr = nullptr;
  engine::Transform* groupTextsTr = nullptr;

  std::vector<UIObject> uiObjects;
  bool inited = false;
};

}  // namespace thunk
