/*
 * Opens the SDL2 and SDL2_mixer shared libraries at run time and defines functions under SDL's own
 * names that pass calls on to them. Callers use the normal SDL headers, and each call lands in a
 * forwarder made by the macro below. On its first call a forwarder asks Find for the real
 * function, and Find gets the library from Handle, which opens it if needed. Load does the opening
 * ahead of time and reports failure, while a failure inside Find ends the program, so Load should
 * succeed before the first SDL call.
 */
#include "engine/host/SdlLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::SdlLibrary {
namespace {

// Indexed by the value of Part, so the order here must match that enum.
constexpr const char* kFiles[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"};

void* Handle(Part part, std::string* error) {
  static std::mutex mutex;
  static void* handles[2] = {};
  const auto i = static_cast<size_t>(part);
  // Covers both the check and the opening, so two threads cannot fill the same entry at once.
  std::lock_guard lock(mutex);
  if (!handles[i]) {
    // RTLD_NOW resolves the library's functions during opening, so an unresolved one shows up as a
    // failed load and not in the middle of a later call. RTLD_LOCAL keeps its names out of the
    // lookup for libraries loaded afterwards. An opened handle is kept for the life of the
    // program; a failed one stays null, so the next call tries again.
    handles[i] = dlopen(kFiles[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i] && error) {
      const char* why = dlerror();
      *error = why ? why : kFiles[i];
    }
  }
  return handles[i];
}

// A function of a part that was loaded; a program that calls one without loading its part
// first stops here.
void* Find(Part part, const char* name) {
  void* handle = Handle(part, nullptr);
  // Searching through the handle finds the library's function and not the forwarder of the same
  // name in this program.
  void* function = handle ? dlsym(handle, name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "SDL: %s is not in %s\n", name, kFiles[static_cast<size_t>(part)]);
    // A forwarder has no general way to tell its caller that the function is missing, and calling
    // a null pointer would hide the reason, so the name is printed first.
    std::abort();
  }
  return function;
}

}  // namespace

bool Load(Part part, std::string* error) {
  // The mixer is built on SDL, so SDL is opened before it. If that fails, the mixer is not tried
  // and error holds the reason for SDL.
  return (part == Part::Sdl || Handle(Part::Sdl, error)) && Handle(part, error);
}

}  // namespace engine::SdlLibrary

// Each defined with the header's own signature and forwarded to the library's function.
#define THUNK_SDL_FORWARD(part, ret, name, params, args)                                                  \
  extern "C" ret SDLCALL name params {                                                                    \
    static const auto function = reinterpret_cast<decltype(&name)>(                                       \
        engine::SdlLibrary::Find(engine::SdlLibrary::Part::part, #name));                                 \
    return function args;                                                                                 \
  }

// The first argument names the Part to search. Here the first call to SDL_InitSubSystem looks up
// "SDL_InitSubSystem" in the SDL library and keeps the pointer in a static, whose initialisation
// C++ makes thread-safe; later calls go straight through it. The last two arguments must list the
// same parameters in the same order, once with types and once as bare names.
THUNK_SDL_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
THUNK_SDL_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
THUNK_SDL_FORWARD(Sdl, const char*, SDL_GetError, (void), ())
THUNK_SDL_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
THUNK_SDL_FORWARD(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
THUNK_SDL_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                  (title, x, y, w, h, flags))
THUNK_SDL_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
THUNK_SDL_FORWARD(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
THUNK_SDL_FORWARD(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
THUNK_SDL_FORWARD(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
THUNK_SDL_FORWARD(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
THUNK_SDL_FORWARD(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
THUNK_SDL_FORWARD(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
THUNK_SDL_FORWARD(Sdl, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
THUNK_SDL_FORWARD(Sdl, int, SDL_GetDisplayDPI, (int display, float* ddpi, float* hdpi, float* vdpi),
                  (display, ddpi, hdpi, vdpi))
THUNK_SDL_FORWARD(Sdl, Uint64, SDL_GetPerformanceCounter, (void), ())
THUNK_SDL_FORWARD(Sdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
THUNK_SDL_FORWARD(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
THUNK_SDL_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
THUNK_SDL_FORWARD(Sdl, const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
THUNK_SDL_FORWARD(Sdl, void, SDL_StartTextInput, (void), ())
THUNK_SDL_FORWARD(Sdl, char*, SDL_GetClipboardText, (void), ())
THUNK_SDL_FORWARD(Sdl, int, SDL_SetClipboardText, (const char* text), (text))
THUNK_SDL_FORWARD(Sdl, void, SDL_free, (void* mem), (mem))
THUNK_SDL_FORWARD(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
THUNK_SDL_FORWARD(Sdl, int, SDL_OpenURL, (const char* url), (url))

THUNK_SDL_FORWARD(Mixer, int, Mix_Init, (int flags), (flags))
THUNK_SDL_FORWARD(Mixer, void, Mix_Quit, (void), ())
THUNK_SDL_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                  (frequency, format, channels, chunksize))
THUNK_SDL_FORWARD(Mixer, void, Mix_CloseAudio, (void), ())
THUNK_SDL_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels), (frequency, format, channels))
THUNK_SDL_FORWARD(Mixer, int, Mix_AllocateChannels, (int channels), (channels))
THUNK_SDL_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
THUNK_SDL_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
THUNK_SDL_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
THUNK_SDL_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel))
THUNK_SDL_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel))
THUNK_SDL_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
THUNK_SDL_FORWARD(Mixer, int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right))
