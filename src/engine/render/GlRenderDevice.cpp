// The OpenGL 3.3 core render device. Shaders keep to the subset that OpenGL ES 3 also runs;
// only the version line differs between the two.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The attribute locations must match the layout MeshOf sets up. Beside the usual outputs, vShadow
// carries the position in the light's clip space and vDepth the distance along the camera's
// forward axis. Both are highp because the ES header makes mediump the default for floats, which
// is too coarse for comparing depths.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform highp mat4 uShadowMatrix;
uniform highp vec4 uViewDepth;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out highp vec4 vShadow;
out highp float vDepth;
void main() {
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vShadow = uShadowMatrix * world;
  vDepth = dot(uViewDepth.xyz, world.xyz) + uViewDepth.w;
  gl_Position = uViewProjection * world;
}
)";

// Multiplies material colour, vertex colour and texture, then applies light when uLit is set.
// uLightDirection points the way the light travels, hence its minus sign. The shadow bias grows
// from 0.0006 on surfaces facing the light to 0.0026 at grazing angles, where one shadow texel
// spans more depth. With uShadowFar at 50, a point at depth 48 has a fade of 0.4; if 3 of its 9
// samples are lit, it gets 1 - 0.4 * (1 - 3/9), about 0.73 of the light.
constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uTextureST;
uniform float uLit;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uShadows;
uniform float uShadowFar;
uniform highp sampler2D uShadowMap;
in highp vec4 vShadow;
in highp float vDepth;
out vec4 fragColor;
// The share of the light that reaches this point: 3x3 comparisons around it, for soft edges.
// Points beyond the shadow distance get all of it; the last tenth fades out.
float LightReaching(float facing) {
  highp vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0 || vDepth >= uShadowFar) return 1.0;
  highp float bias = 0.0006 + 0.002 * (1.0 - facing);
  highp vec2 texel = vec2(1.0) / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      highp float nearest = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * texel).r;
      lit += p.z - bias > nearest ? 0.0 : 1.0;
    }
  float fade = clamp((uShadowFar - vDepth) / (0.1 * uShadowFar), 0.0, 1.0);
  return mix(1.0, lit / 9.0, fade);
}
void main() {
  vec4 albedo = uColor * vColor * texture(uTexture, vUv * uTextureST.xy + uTextureST.zw);
  vec3 rgb = albedo.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if (uShadows > 0.5 && diffuse > 0.0) diffuse *= LightReaching(diffuse);
    rgb = albedo.rgb * (uAmbient + uLightColor * diffuse);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// Reads only the position, at the same location as the main shader, so both programs can draw from
// one vertex array.
constexpr const char* kShadowVertexBody = R"(
layout(location = 0) in vec3 aPosition;
uniform highp mat4 uModel;
uniform highp mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow map has no colour; the depth is written without the shader's help.
constexpr const char* kShadowFragmentBody = R"(
void main() {}
)";

// The GL copy of a mesh. The version tells MeshOf when to upload again, and count is the number of
// indices kept after bad triangles are dropped, so zero means nothing to draw.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint32_t version = 0;
  GLsizei count = 0;
};
// The GL copy of a texture. Size and format describe the last upload, which lets UploadAlpha
// decide whether the storage can be kept and only some rows sent.
struct GpuTexture {
  GLuint texture = 0;
  uint32_t version = 0;
  int width = 0, height = 0;
  PixelFormat format = PixelFormat::Rgba8;
  int rows = 0;  // alpha textures: image rows sent so far
};
// A render texture's frame buffer with its colour texture and depth buffer. A failed attempt is
// remembered through made, so it is not repeated, or logged again, until the version changes.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  uint32_t version = 0;
  int width = 0, height = 0;
  bool made = false;      // tried at this version
  bool complete = false;  // usable: nothing is drawn into or read from an incomplete target
  // Set by BeginPass; ReadPixels refuses a target without it.
  bool rendered = false;
};

// Draws with two GL programs, one for the shadow map and one for the picture. An optional shadow
// pass comes first, from BeginShadowPass to EndShadowPass, and the next BeginPass uses its result;
// Draw calls then run until EndPass. GL copies of meshes, textures and targets are made when first
// needed, kept by resource id and refreshed when the version differs. Every GL call, including
// those in the destructor, needs the context to be current.
class GlRenderDevice final : public RenderDevice {
 public:
  bool Init() {
    // GL returns null here when no context is current, which is the earliest sign that nothing
    // else can work.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
      Log::Error("GlRenderDevice: no current OpenGL context");
      return false;
    }
    const bool es = std::strstr(version, "OpenGL ES") != nullptr;
    // The version line must be the first thing in a shader, so the header is put in front of each
    // body. ES has no default float precision in fragment shaders, hence the extra line.
    const std::string header = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    program_ = Link(header + kVertexBody, header + kFragmentBody);
    if (!program_) return false;
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uNormalMatrix_ = glGetUniformLocation(program_, "uNormalMatrix");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uTextureST_ = glGetUniformLocation(program_, "uTextureST");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uLightDirection_ = glGetUniformLocation(program_, "uLightDirection");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uShadows_ = glGetUniformLocation(program_, "uShadows");
    uShadowMatrix_ = glGetUniformLocation(program_, "uShadowMatrix");
    uShadowFar_ = glGetUniformLocation(program_, "uShadowFar");
    uViewDepth_ = glGetUniformLocation(program_, "uViewDepth");
    // glUniform1i writes to the program in use, so this must come before the samplers are tied to
    // units 0 and 1. The units stay fixed afterwards; only the textures bound to them change.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(program_, "uShadowMap"), 1);
    shadowProgram_ = Link(header + kShadowVertexBody, header + kShadowFragmentBody);
    if (!shadowProgram_) return false;
    uShadowModel_ = glGetUniformLocation(shadowProgram_, "uModel");
    uShadowLightViewProjection_ = glGetUniformLocation(shadowProgram_, "uLightViewProjection");
    // One white pixel stands in for a missing texture: multiplying by 1 leaves the material and
    // vertex colours as they are.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GpuResource::SetTracking(true);
    Log::Info(std::string("GlRenderDevice: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + version);
    return true;
  }

  // After an Init that found no context the maps are empty and the names are zero, so no GL delete
  // is issued.
  ~GlRenderDevice() override {
    GpuResource::SetTracking(false);
    for (auto& [id, m] : meshes_) FreeMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
    for (auto& [id, t] : targets_) FreeTarget(t);
    if (white_) glDeleteTextures(1, &white_);
    if (program_) glDeleteProgram(program_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
  }

  bool SupportsShadows() const override { return true; }

  void BeginShadowPass(const Matrix4x4& lightViewProjection) override {
    ReleaseDestroyed();
    // Stays false when the map cannot be made; casters are then skipped and the next pass is drawn
    // without shadows.
    shadowPass_ = MakeShadowMap();
    if (!shadowPass_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, ShadowMap::kSize, ShadowMap::kSize);
    // Depth writes may be off from earlier drawing, and glClear would then leave the old depths in
    // place.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves through rounding. The shader's bias adds to this.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(uShadowLightViewProjection_, 1, GL_FALSE, lightViewProjection.m);
  }

  void DrawShadowCaster(const DrawItem& item) override {
    if (!shadowPass_ || !item.mesh) return;
    GpuMesh& mesh = MeshOf(*item.mesh);
    if (mesh.count == 0) return;
    glUniformMatrix4fv(uShadowModel_, 1, GL_FALSE, item.model.m);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }

  void EndShadowPass() override {
    // Left on, the offset would also shift the depths of the visible scene. The shadowPass_ flag
    // is kept, since BeginPass still has to read it.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void BeginPass(const RenderPass& pass, const CameraView& view, const PassLighting& lighting) override {
    // Done before any lookup in this pass, so copies of destroyed resources are gone first.
    ReleaseDestroyed();
    GLuint fbo = 0;
    if (pass.target) {
      // Comes before the frame buffer is bound below, because making a target binds frame buffers
      // itself and ends on the screen's.
      GpuTarget& t = Target(*pass.target);
      // A target that could not be made takes no drawing, not even on the screen instead.
      skipPass_ = !t.complete;
      if (skipPass_) return;
      t.rendered = true;
      fbo = t.fbo;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    // glClear ignores the viewport but obeys the scissor box, so this keeps a camera with a
    // partial rectangle from wiping the rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    GLbitfield clear = 0;
    if (pass.clearColor) {
      glClearColor(pass.clear.r, pass.clear.g, pass.clear.b, pass.clear.a);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
      // The depth mask also governs glClear, so it must be on for the depth to be cleared.
      glDepthMask(GL_TRUE);
      clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(uAmbient_, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    const Vector3 d = lighting.lightDirection.Normalized();
    glUniform3f(uLightDirection_, d.x, d.y, d.z);
    glUniform3f(uLightColor_, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    const bool shadows = lighting.shadows && shadowPass_;
    glUniform1f(uShadows_, shadows ? 1.0f : 0.0f);
    glUniformMatrix4fv(uShadowMatrix_, 1, GL_FALSE, lighting.shadowMatrix.m);
    glUniform1f(uShadowFar_, lighting.shadowDistance);
    // Packs the view depth into one dot product: with forward (0, 0, 1) and the camera at z 5, the
    // last term is -5, and a point at z 12 gets depth 7.
    glUniform4f(uViewDepth_, view.forward.x, view.forward.y, view.forward.z, -Vector3::Dot(view.forward, view.position));
    glActiveTexture(GL_TEXTURE1);
    // With shadows off the sampler still gets a valid texture, though the shader does not read it.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowDepth_ : white_);
    glActiveTexture(GL_TEXTURE0);
    // Uses up the shadow map: a later pass without its own shadow pass is drawn unshadowed, even
    // if its lighting asks for shadows.
    shadowPass_ = false;
  }

  void Draw(const DrawItem& item) override {
    if (skipPass_ || !item.mesh || !item.material) return;
    GpuMesh& mesh = MeshOf(*item.mesh);
    if (mesh.count == 0) return;
    const Material& mat = *item.material;
    switch (mat.Blend()) {
      case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly in a render texture: 0.5
        // over an empty target stores 0.5, where the colour factors would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against depth but do not write it, so they do not hide what
        // is drawn behind them later.
        glDepthMask(GL_FALSE);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
    // Uploads bind to the active unit, so unit 0 is chosen before TextureOf; otherwise one could
    // replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    GLuint texture = white_;
    if (const RenderTexture* rt = mat.GetRenderTexture()) texture = Target(*rt).color;
    else if (const auto& t = mat.GetTexture()) texture = TextureOf(*t);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with x doubled,
    // a normal along (1, 1, 0) becomes (0.5, 1, 0), and the shader normalizes it.
    const Matrix4x4 normal = item.model.Inverse().Transposed();
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
    glUniformMatrix4fv(uNormalMatrix_, 1, GL_FALSE, normal.m);
    const Color c = mat.GetColor();
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glUniform4f(uTextureST_, mat.TextureScale().x, mat.TextureScale().y, mat.TextureOffset().x, mat.TextureOffset().y);
    glUniform1f(uLit_, mat.Lit() ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
  }

  void EndPass() override {
    skipPass_ = false;
    // Restores depth writes and blending that the last material may have changed, so the next user
    // of the context starts from a known state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  bool ReadPixels(const RenderTexture& rt, Image& out) override {
    auto it = targets_.find(rt.ResourceId());
    // Looks the target up without making it, so a render texture no pass has drawn into gives
    // false and leaves the image untouched.
    if (it == targets_.end() || !it->second.rendered) return false;
    const GpuTarget& t = it->second;
    out.Resize(t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // OpenGL's rows run from the bottom.
    const size_t stride = static_cast<size_t>(t.width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends towards the middle: at height 5, rows 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < t.height / 2; ++y) {
      uint8_t* a = &out.pixels[static_cast<size_t>(y) * stride];
      uint8_t* b = &out.pixels[static_cast<size_t>(t.height - 1 - y) * stride];
      std::memcpy(row.data(), a, stride);
      std::memcpy(a, b, stride);
      std::memcpy(b, row.data(), stride);
    }
    return glGetError() == GL_NO_ERROR;
  }

  int DrawCalls() const override { return drawCalls_; }

 private:
  // Returns 0 after logging the driver's message, so callers need only test the name.
  static GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      Log::Error(std::string("GlRenderDevice: shader does not compile: ") + log);
      glDeleteShader(s);
      return 0;
    }
    return s;
  }

  static GLuint Link(const std::string& vs, const std::string& fs) {
    // Both shaders are compiled before either is checked, so one run logs the errors of both.
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
      if (v) glDeleteShader(v);
      if (f) glDeleteShader(f);
      return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Only marks the shaders for deletion; GL keeps them while they are attached and frees them
    // along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      Log::Error(std::string("GlRenderDevice: shader does not link: ") + log);
      glDeleteProgram(p);
      return 0;
    }
    return p;
  }

  void ReleaseDestroyed() {
    released_.clear();
    GpuResource::TakeReleased(released_);
    // Takes the first match among meshes, textures and targets, so ids must be distinct across the
    // three kinds. An id that never reached the GPU matches none and is passed over.
    for (uint32_t id : released_) {
      if (auto it = meshes_.find(id); it != meshes_.end()) {
        FreeMesh(it->second);
        meshes_.erase(it);
      } else if (auto t = textures_.find(id); t != textures_.end()) {
        glDeleteTextures(1, &t->second.texture);
        textures_.erase(t);
      } else if (auto r = targets_.find(id); r != targets_.end()) {
        FreeTarget(r->second);
        targets_.erase(r);
      }
    }
  }

  static void FreeMesh(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  static void FreeTarget(GpuTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // Resets names, sizes and flags together, so Target can build the record anew.
    t = {};
  }

  GpuMesh& MeshOf(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.ResourceId()];
    if (m.version == mesh.Version()) return m;
    if (!m.vao) {
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ebo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      // The vertex array remembers this index buffer binding, so the update path below binds only
      // the array and the vertex buffer.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
      // Twelve floats a vertex, 48 bytes: position at float 0, normal at 3, texture coordinate at
      // 6 and colour at 8. The shader's locations and the staging loop follow the same order.
      constexpr GLsizei stride = 12 * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    } else {
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    const size_t n = mesh.positions.size();
    staging_.resize(n * 12);
    for (size_t i = 0; i < n; ++i) {
      float* v = &staging_[i * 12];
      const Vector3 p = mesh.positions[i];
      // Shorter attribute lists are allowed; vertices past their end get a normal facing -z, a
      // default texture coordinate or white.
      const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 0, -1};
      const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
      const float values[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
      std::memcpy(v, values, sizeof values);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(), GL_DYNAMIC_DRAW);
    // Indices past the vertex count would read outside the buffer: drop such triangles.
    indexStaging_.clear();
    // The bound also drops an unfinished last triangle: 7 indices give two triangles and the
    // seventh is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
        indexStaging_.insert(indexStaging_.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexStaging_.size() * sizeof(uint32_t)),
                 indexStaging_.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(indexStaging_.size());
    // Recorded after the upload, so later draws return early until the mesh reports another
    // version.
    m.version = mesh.Version();
    return m;
  }

  GLuint TextureOf(const Texture& tex) {
    GpuTexture& t = textures_[tex.ResourceId()];
    if (t.version == tex.Version()) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Filter and wrap are read only on this path, so changing them on a texture takes effect once
    // its version changes as well.
    const GLint filter = tex.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = tex.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Rows are packed without padding, while GL assumes multiples of 4 bytes by default; a
    // one-byte format 5 pixels wide would be read askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our images run from the top; texture coordinate v = 0 is the image's bottom row.
    const Image& img = tex.image;
    if (img.format == PixelFormat::Alpha8 && !img.Empty()) {
      UploadAlpha(t, img);
    } else if (!img.Empty()) {
      // The channel mapping belongs to the texture object, so one that last held alpha must get
      // its normal channels back.
      if (t.format == PixelFormat::Alpha8) Swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
      const size_t stride = img.RowBytes();
      flipStaging_.resize(img.pixels.size());
      for (int y = 0; y < img.height; ++y)
        std::memcpy(&flipStaging_[static_cast<size_t>(img.height - 1 - y) * stride], &img.pixels[static_cast<size_t>(y) * stride], stride);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipStaging_.data());
    }
    t.width = img.width;
    t.height = img.height;
    t.format = img.format;
    t.version = tex.Version();
    return t.texture;
  }

  static void Swizzle(GLint r, GLint g, GLint b, GLint a) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, r);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, g);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, b);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, a);
  }

  // One red channel sampled as white with that alpha. Sends the rows the image holds (and
  // clear ones for rows it held before); a new texture gets every row, clear past the held ones.
  void UploadAlpha(GpuTexture& t, const Image& img) {
    // Storage can be reused only while size and format both match the last upload.
    const bool fresh = t.width != img.width || t.height != img.height || t.format != img.format;
    if (fresh) t.rows = 0;
    const int held = std::min(img.StoredRows(), img.height);
    // Covers the rows held now and those sent before. If 40 were sent and 10 are held, 40 go out:
    // 10 with content and 30 clear, which erases the old ones.
    const int rows = fresh ? img.height : std::max(held, t.rows);
    const size_t stride = img.RowBytes();
    flipStaging_.assign(static_cast<size_t>(rows) * stride, 0);
    for (int y = 0; y < held; ++y)
      std::memcpy(&flipStaging_[static_cast<size_t>(rows - 1 - y) * stride], &img.pixels[static_cast<size_t>(y) * stride], stride);
    if (fresh) {
      Swizzle(GL_ONE, GL_ONE, GL_ONE, GL_RED);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE, flipStaging_.data());
    } else if (rows > 0) {
      // Image rows count from the top and texture rows from the bottom, so the block ends at the
      // texture's top: 40 rows of a 256-high image start at row 216.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, img.height - rows, img.width, rows, GL_RED, GL_UNSIGNED_BYTE, flipStaging_.data());
    }
    t.rows = held;
  }

  GpuTarget& Target(const RenderTexture& rt) {
    GpuTarget& t = targets_[rt.ResourceId()];
    if (t.made && t.version == rt.Version()) return t;
    // Worked out before FreeTarget, which resets the fields it reads.
    const bool rendered = t.rendered && t.width == rt.Width() && t.height == rt.Height();
    FreeTarget(t);
    t.width = std::max(1, rt.Width());
    t.height = std::max(1, rt.Height());
    // Set before anything can fail, so the early return below also counts as an attempt.
    t.made = true;
    t.version = rt.Version();
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // Colour is a texture and depth a render buffer, each with its own limit, so the smaller one
    // decides.
    const int largest = std::min(maxTexture, maxRenderbuffer);
    if (t.width > largest || t.height > largest) {
      Log::Error("GlRenderDevice: render texture " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                 " is larger than the device allows (" + std::to_string(largest) + " a side)");
      return t;
    }
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!t.complete)
      Log::Error("GlRenderDevice: render texture " + std::to_string(t.width) + "x" + std::to_string(t.height) + " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.rendered = rendered && t.complete;
    return t;
  }

  // The depth texture of the light's shadow map and its frame buffer, made on first use.
  bool MakeShadowMap() {
    // Tried once for the device's life: a failed attempt keeps returning false without logging
    // again.
    if (shadowFbo_) return shadowComplete_;
    glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMap::kSize, ShadowMap::kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // The shader compares each stored depth itself; blending neighbouring depths first would
    // invent surfaces between near and far objects.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    // There is no colour attachment, so colour drawing and reading are turned off; desktop GL 3.3
    // would otherwise call the frame buffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!shadowComplete_) Log::Error("GlRenderDevice: the shadow map is incomplete; shadows are off");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return shadowComplete_;
  }

  GLuint program_ = 0;
  GLuint white_ = 0;
  GLuint shadowProgram_ = 0, shadowFbo_ = 0, shadowDepth_ = 0;
  // GL ignores a uniform set at location -1, which is also what it returns for a name the linker
  // removed.
  GLint uShadows_ = -1, uShadowMatrix_ = -1, uShadowFar_ = -1, uViewDepth_ = -1, uShadowModel_ = -1, uShadowLightViewProjection_ = -1;
  bool shadowComplete_ = false;
  bool shadowPass_ = false;  // the shadow map was drawn for the coming pass
  GLint uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uTextureST_ = -1, uLit_ = -1;
  GLint uAmbient_ = -1, uLightDirection_ = -1, uLightColor_ = -1;
  std::unordered_map<uint32_t, GpuMesh> meshes_;
  std::unordered_map<uint32_t, GpuTexture> textures_;
  std::unordered_map<uint32_t, GpuTarget> targets_;
  std::vector<uint32_t> released_;
  // The staging vectors are members so that their memory is reused from one upload to the next.
  std::vector<float> staging_;
  std::vector<uint32_t> indexStaging_;
  std::vector<uint8_t> flipStaging_;
  // Counts the meshes issued by Draw since the device was made; shadow casters are not included.
  int drawCalls_ = 0;
  // Makes Draw ignore its items from a BeginPass whose target is incomplete until EndPass.
  bool skipPass_ = false;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice() {
  auto device = std::make_unique<GlRenderDevice>();
  // On failure the half-built device is destroyed here, releasing what Init had made, and the
  // caller gets null.
  if (!device->Init()) return nullptr;
  return device;
}

}  // namespace engine
