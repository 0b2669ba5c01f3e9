#pragma once
// Shared pieces of the interface screens built in code: the palette, the fonts, and a small
// builder of boxes, panels, labels and buttons. A label whose object name the screen's
// "labels" table (object name to text key, from the scene data) lists keeps itself in the
// current language.
#include <string>

#include "engine/math/Color.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class UiFont;
}  // namespace engine

namespace thunk::scene {

// The screens' palette.
namespace look {
inline const engine::Color kBackground = engine::Color::FromBytes(24, 32, 56, 255);
inline const engine::Color kPanel = engine::Color::FromBytes(40, 52, 88, 255);
inline const engine::Color kAccent = engine::Color::FromBytes(255, 176, 32, 255);
inline const engine::Color kTrackOn = engine::Color::FromBytes(76, 200, 110, 255);
inline const engine::Color kTrackOff = engine::Color::FromBytes(110, 116, 136, 255);
}  // namespace look

// The interface fonts: DejaVu Sans with the CJK font behind it, and the CJK font first.
engine::UiFont& StandardUiFont();
engine::UiFont& AdditionalUiFont();

// The "labels" table of a screen's tuning section, or an empty object.
const engine::Json& ScreenLabels(const engine::Json& tuning);

// A colour from an RGBA byte array of the tuning, or the fallback.
engine::Color ColorFrom(const engine::Json& tuning, const char* name, engine::Color fallback);

class ScreenBuilder {
 public:
  // Both must outlive the builder.
  ScreenBuilder(engine::World& world, const engine::Json& tuning) : world_(world), tuning_(tuning) {}

  engine::GameObject* Box(engine::GameObject* parent, const engine::RectDef& rect, std::string name);
  // A box that fills its parent, drawn in one colour.
  engine::GameObject* Panel(engine::GameObject* parent, std::string name, engine::Color color);
  // A text with best fit; with a key in the labels table it keeps itself in the current
  // language.
  engine::Text* Label(engine::GameObject* parent, const engine::RectDef& rect, const std::string& name, int size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      engine::Color color = engine::Color::White());
  // A text with best fit kept in the current language by the text key.
  engine::Text* KeyLabel(engine::GameObject* parent, const engine::RectDef& rect, const std::string& name,
                         const std::string& key, int size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                         engine::Color color = engine::Color::White());
  // An accent-coloured button with a label filling it.
  engine::Button* ButtonBox(engine::GameObject* parent, const engine::RectDef& rect, const std::string& name,
                            const std::string& label);

 private:
  engine::World& world_;
  const engine::Json& tuning_;
};

}  // namespace thunk::scene
