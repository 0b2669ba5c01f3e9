#pragma once
// The parts of the platform's own windows (the tracking prompt, the games service's
// sign-in and boards): a canvas above every canvas of the game with a dimmed screen that
// takes every touch below the window, boxes, labels and buttons in the system's look.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace thunk::platform {

inline constexpr int kSystemWindowSortingOrder = 32000;

// The canvas named `name` with its dimmed screen.
engine::GameObject* SystemCanvas(engine::World& world, const char* name);
engine::GameObject* SystemBox(engine::World& world, engine::GameObject* parent, const engine::RectDef& rect,
                              const char* name);
engine::Text* SystemLabel(engine::World& world, engine::GameObject* parent, const engine::RectDef& rect,
                          const char* name, std::string_view text, int size, engine::Color color,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button* SystemButton(engine::World& world, engine::GameObject* parent, const engine::RectDef& rect,
                             const char* name, std::string_view text, bool bold);

// Colours of the system's windows.
inline const engine::Color kSystemInk(0.05f, 0.05f, 0.07f, 1);
inline const engine::Color kSystemGrey(0.2f, 0.2f, 0.24f, 1);
inline const engine::Color kSystemBlue(0.0f, 0.48f, 1.0f, 1);

}  // namespace thunk::platform
