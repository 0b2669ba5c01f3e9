/*
 * Hands an address to the desktop's browser through SDL; the library has to be loaded before
 * SDL_OpenURL, so a failed load ends the call with the reason logged.
 */
#include "engine/host/SystemBrowser.h"

#include <SDL.h>

#include "engine/host/SdlLibrary.h"
#include "engine/log/Log.h"

namespace engine::SystemBrowser {

bool Open(const std::string& url) {
  std::string why;
  if (!SdlLibrary::Load(SdlLibrary::Part::Sdl, &why)) {
    Log::Error("browser: SDL is not available (" + why + "); not opened " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("browser: not opened " + url);
    return false;
  }
  Log::Info("browser: opened " + url);
  return true;
}

}  // namespace engine::SystemBrowser
