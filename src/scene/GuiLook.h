#pragma once
// The look of the interface: rounded panels and buttons on 9-slice sprites painted at load,
// icons drawn at load from shape lists, and the rounded display font for titles, numbers and
// buttons.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class GameObject;
class Text;
struct Sprite;
class UiFont;
}  // namespace engine

namespace thunk::scene {

class ScreenBuilder;

// The rounded bold display font with DejaVu Sans and the CJK font behind it.
engine::UiFont& DisplayUiFont();
// Puts the label in the display font and keeps it there through language changes.
void UseDisplayFont(engine::Text* label);

// The rounded-rectangle sprite of the theme's radius (9-slice), and its soft shadow.
std::shared_ptr<engine::Sprite> RoundedSprite();
std::shared_ptr<engine::Sprite> ShadowSprite();
// A named icon of "Gui/Icons", white on clear so an image tints it; null (logged) when unknown.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& name);

// Gives the object a rounded image of this colour, with a drop shadow behind it when asked.
void RoundedPanel(engine::GameObject* object, engine::Color color, bool shadow);
// A big rounded button with a label of the text key in the display font, pressed with the
// press animation.
engine::Button* BigButton(ScreenBuilder& b, engine::GameObject* parent, const engine::RectDef& rect,
                          const std::string& name, const std::string& labelKey, engine::Color color);
// The round close cross of windows and pop-ups.
engine::Button* CloseCross(ScreenBuilder& b, engine::GameObject* parent, const engine::RectDef& rect);
// A round icon button.
engine::Button* IconButton(ScreenBuilder& b, engine::GameObject* parent, const engine::RectDef& rect,
                           const std::string& name, const std::string& icon, engine::Color color);

}  // namespace thunk::scene
