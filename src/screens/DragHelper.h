#pragma once
// The swipe line (a start marker, an end marker and the line between them) while the player
// swipes on the play surface, when the swipe-line setting (PlayerDataU1.drag) is on. During
// the onboarding it also judges the swipe against the active hint of the mode (Meditation's
// combo hint, Endless's arcade hint): the hint turns green while the swipe starts in its start
// zone and reaches its end zone, red when released elsewhere, white on the next touch. A
// followed swipe sets GameManager::CompleteDrag. All points are local points of gamePlay.
#include <string>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

namespace thunk {

class GameManager;

enum class DragColor { White = 0, Red = 1, Green = 2, None = 3 };

// A zone: x strictly between x.x and x.y, y strictly between y.x and y.y (borders outside).
struct DragZone {
  engine::Vector2 x, y;
  bool Contains(engine::Vector2 p) const { return p.x > x.x && p.x < x.y && p.y > y.x && p.y < y.y; }
};

class DragHelper : public engine::Component {
 public:
  void Awake() override;
  std::string TypeName() const override { return "DragHelper"; }

  // Called by the play surface with screen positions (pixels).
  void Down(engine::Vector2 pos);
  void BeginDrag();
  void Drag(engine::Vector2 pos);
  void Up();

  DragColor ComboDragColor() const { return comboDragColor; }
  DragColor ArcadeDragColor() const { return arcadeDragColor; }

  // --- set in the scene ---------------------------------------------------------------
  engine::Ref<engine::RectTransform> up, down, line, gamePlay;
  engine::Ref<engine::Animator> tutorAnim;
  engine::Ref<engine::GameObject> comboDragHelper, arcadeDragHelper;
  engine::Vector2 comboZoneDownX, comboZoneDownY, comboZoneUpX, comboZoneUpY;
  engine::Vector2 arcadeZoneDownX, arcadeZoneDownY, arcadeZoneUpX, arcadeZoneUpY;

 private:
  struct Hint {
    engine::GameObject* object;
    DragZone downZone, upZone;
    const char* white;
    const char* green;
    const char* red;
    DragColor* color;
  };
  bool SettingOn() const;
  // The hint of the current mode; its object null when the mode has none.
  Hint CurrentHint();
  void Fire(const char* trigger);
  void DownCheck(Hint& hint);
  void DragCheck(Hint& hint);
  void UpCheck(Hint& hint);
  engine::Vector2 Local(engine::Vector2 screen);

  engine::Ref<engine::GameObject> upGo, downGo, lineGO;
  GameManager* gameManager = nullptr;
  DragColor comboDragColor = DragColor::White;
  DragColor arcadeDragColor = DragColor::White;
  bool tutorDownPosInArea = false;
};

}  // namespace thunk
