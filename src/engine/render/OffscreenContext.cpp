/*
 * Opens an EGL display and an OpenGL context without a surface, in one run through Create(), which
 * has to succeed before any GL call is made. Each step needs the one before it, so the first
 * failure logs the EGL error and stops. Impl owns both handles and releases them along with the
 * object.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

struct OffscreenContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  ~Impl() {
    if (display == EGL_NO_DISPLAY) return;
    // The context is released from the thread first, since EGL puts off destroying one that is
    // still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
  }
};

OffscreenContext::OffscreenContext() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::IsCreated() const { return impl_->context != EGL_NO_CONTEXT; }

bool OffscreenContext::Create() {
  auto fail = [](const std::string& what) {
    Log::Error("OffscreenContext: " + what + " (EGL error 0x" + [] {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(eglGetError()));
      return std::string(buf);
    }() + ")");
    return false;
  };
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return fail("no eglGetPlatformDisplayEXT");
  impl_->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (impl_->display == EGL_NO_DISPLAY) return fail("no surfaceless display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(impl_->display, &major, &minor)) {
    // Forgets the display, so the destructor does not terminate one that was never initialised.
    impl_->display = EGL_NO_DISPLAY;
    return fail("cannot initialise EGL");
  }
  // Must come before the context is created: EGL defaults to OpenGL ES.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("no desktop OpenGL API");
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // A context without a config renders only into framebuffer objects, which is all we do.
  impl_->context = eglCreateContext(impl_->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (impl_->context == EGL_NO_CONTEXT) return fail("cannot create an OpenGL 3.3 core context");
  if (!eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context))
    return fail("cannot make the context current");
  return true;
}

}  // namespace engine
