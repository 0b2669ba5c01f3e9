/*
 * Opens an OpenGL window through SDL and turns SDL's queued events into the engine's input events.
 * Open loads SDL, starts video, creates the window and then its context, and only after that
 * connects the clipboard; Impl's destructor disconnects the clipboard before it takes the rest
 * down. Poll drains SDL's queue and scales positions to drawable pixels, while the press flag and
 * the finger table in Impl carry over from one poll to the next.
 */
#include "engine/host/Window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <array>

#include "engine/host/Clipboard.h"
#include "engine/host/SdlLibrary.h"
#include "engine/log/Log.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  Uint64 start = 0;
  int width = 0, height = 0;
  bool mouseDown = false;
  // Real fingers get the smallest free touch id, so the first finger is touch 0 like the mouse.
  std::array<SDL_FingerID, 10> fingers{};
  // Tells which slots hold a live finger. Releasing a finger clears only this flag, so the id left
  // in fingers means nothing while the flag is false.
  std::array<bool, 10> fingerUsed{};
  // A known finger keeps its slot index as touch id; a new one takes the first free slot, and only
  // on a press. With fingers in slots 0 and 1, lifting the first frees 0, and the next press gets
  // 0 while the other stays 1. The result is -1 for a motion or release of an unknown finger and
  // for an eleventh finger.
  int TouchId(SDL_FingerID f, bool down, bool up) {
    for (size_t i = 0; i < fingers.size(); ++i) {
      if (fingerUsed[i] && fingers[i] == f) {
        // The slot is freed but its index is still returned, so the Up event carries the same id
        // as its Down.
        if (up) fingerUsed[i] = false;
        return static_cast<int>(i);
      }
    }
    if (!down) return -1;
    for (size_t i = 0; i < fingers.size(); ++i) {
      if (!fingerUsed[i]) {
        fingerUsed[i] = true;
        fingers[i] = f;
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  ~Impl() {
    // The backend set in Open calls SDL, so it is removed before video stops. The context goes
    // before the window it was made for.
    if (window) Clipboard::SetBackend(nullptr, nullptr);
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    if (window || gl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::Open(const std::string& title, int width, int height) {
  if (std::string error; !SdlLibrary::Load(SdlLibrary::Part::Sdl, &error)) {
    Log::Error("Window: cannot load SDL: " + error);
    return false;
  }
  // With both hints off SDL does not make mouse events out of touches or touches out of the mouse,
  // so one press does not arrive twice in Poll.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
    return false;
  }
  // SDL applies these attributes when the window and the context are created, so they have to be
  // set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
    return false;
  }
  impl_->gl = SDL_GL_CreateContext(impl_->window);
  if (!impl_->gl) {
    Log::Error(std::string("Window: no OpenGL 3.3 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  impl_->width = width;
  impl_->height = height;
  impl_->start = SDL_GetPerformanceCounter();
  Clipboard::SetBackend(
      [] {
        // SDL allocates this text for the caller; it is copied into a string and then released
        // with SDL_free.
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
      },
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  SDL_StartTextInput();
  return true;
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

// 0 means the density is unknown, either because there is no window or because SDL cannot tell, so
// callers must not divide by the result unchecked.
float Window::Dpi() const {
  float ddpi = 0;
  if (!impl_->window || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) != 0)
    return 0;
  return ddpi;
}

WindowEvents Window::Poll() {
  WindowEvents out;
  SDL_Event e;
  // Window coordinates are scaled to the drawable's pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  // An 800-wide window with a 1600-pixel drawable gives sx = 2, so a mouse at x 100 is reported at
  // 200. A size of 0 counts as 1 to avoid a division by zero.
  const float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(ww ? ww : 1);
  const float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(wh ? wh : 1);
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          impl_->mouseDown = true;
          out.input.push_back({InputEventType::Down, 0, {e.button.x * sx, e.button.y * sy}, {}});
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion is a drag only between a left press and its release; plain hovering sends
        // nothing.
        if (impl_->mouseDown) out.input.push_back({InputEventType::Drag, 0, {e.motion.x * sx, e.motion.y * sy}, {}});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
          impl_->mouseDown = false;
          out.input.push_back({InputEventType::Up, 0, {e.button.x * sx, e.button.y * sy}, {}});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::Down
                                    : e.type == SDL_FINGERUP ? InputEventType::Up
                                                             : InputEventType::Drag;
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size itself and not by sx and sy.
        const Vector2 p{e.tfinger.x * static_cast<float>(DrawableWidth()), e.tfinger.y * static_cast<float>(DrawableHeight())};
        const int id = impl_->TouchId(e.tfinger.fingerId, type == InputEventType::Down, type == InputEventType::Up);
        if (id >= 0) out.input.push_back({type, id, p, {}});
        break;
      }
      case SDL_TEXTINPUT:
        out.input.push_back({InputEventType::Text, 0, {}, e.text.text});
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key gives one Key event.
        if (e.key.repeat == 0) {
          const char* name = e.key.keysym.sym == SDLK_ESCAPE ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
          out.input.push_back({InputEventType::Key, 0, {}, name});
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          ++out.focusChanges;
          // The last change wins: losing and regaining focus within one poll leaves focused true
          // with focusChanges at 2.
          out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.minimized = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.restored = true;
        break;
      default: break;
    }
  }
  return out;
}

void Window::Clear(float r, float g, float b) {
  if (!impl_->gl) return;
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

double Window::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - impl_->start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepUntil(double seconds) const {
  const double wait = seconds - Seconds();
  // The test also keeps a negative wait from being converted to an unsigned number. The fraction
  // of a millisecond is cut: 0.0165 s asks for 16 ms.
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

}  // namespace engine
