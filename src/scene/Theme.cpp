/*
 * Holds one interface palette, read on first use and kept until the engine's statics are reset.
 * Current asks Slot for the cached value and has Load fill it when empty.
 */
#include "scene/Theme.h"

#include <optional>

#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "scene/ScreenBuilder.h"

namespace thunk::scene {
namespace {

Theme Load() {
  Theme t;
  auto loaded = engine::Resources::LoadJson("Gui/Theme");
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[Theme] Gui/Theme is missing: the built-in palette is used");
    return t;
  }
  const engine::Json& j = *loaded;
  // Each colour's present value is passed as its own fallback. A new colour needs a row here as
  // well as a field, or the JSON cannot change it.
  for (auto [name, color] : {std::pair{"background", &t.background}, {"panel", &t.panel}, {"panelEdge", &t.panelEdge},
                             {"ribbon", &t.ribbon}, {"ribbonText", &t.ribbonText}, {"bodyText", &t.bodyText},
                             {"accent", &t.accent}, {"pressed", &t.pressed}, {"positive", &t.positive},
                             {"negative", &t.negative}, {"coinGold", &t.coinGold}, {"bar", &t.bar},
                             {"activeColor", &t.activeColor}, {"nonActiveColor", &t.nonActiveColor},
                             {"sign", &t.sign}, {"screen", &t.screen}})
    *color = ColorFrom(j, name, *color);
  t.radius = j.value("radius", t.radius);
  if (auto shadow = j.find("shadow"); shadow != j.end() && shadow->is_object()) {
    t.shadow = ColorFrom(*shadow, "color", t.shadow);
    // Just an array of exactly two numbers is taken; [5] leaves the default offset.
    if (auto offset = shadow->find("offset"); offset != shadow->end() && offset->is_array() && offset->size() == 2 &&
                                              (*offset)[0].is_number() && (*offset)[1].is_number())
      t.shadowOffset = {(*offset)[0].get<float>(), (*offset)[1].get<float>()};
  }
  return t;
}

std::optional<Theme>& Slot() {
  static std::optional<Theme> theme;
  // Registers once, on the first call; the callback empties the slot later.
  static const bool registered = (engine::Statics::Register([] { Slot().reset(); }), true);
  (void)registered;
  return theme;
}

}  // namespace

const Theme& Theme::Current() {
  std::optional<Theme>& theme = Slot();
  // Defaults from a failed load are cached too. A reset ends the returned reference's life, so
  // don't store it.
  if (!theme) theme = Load();
  return *theme;
}

}  // namespace thunk::scene
