#pragma once
// SDL2 and SDL2_mixer are opened when a window or a sound device is first asked for, not
// when the program starts: a headless run never maps them. SdlLibrary.cpp defines the SDL
// functions the engine calls; each finds its library's function on first use.
#include <string>

namespace engine::SdlLibrary {

enum class Part { Sdl, Mixer };

// Opens the part (and SDL under the mixer); false with why in error when it cannot.
bool Load(Part part, std::string* error = nullptr);

}  // namespace engine::SdlLibrary
