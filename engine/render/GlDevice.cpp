/*
 * Draws a frame with OpenGL in two steps: the Submit methods record draw items and vertices, and
 * OnEndFrame uploads what was gathered, sorts it, draws it and shows it. Meshes and textures go to
 * the GPU already on submission, into caches keyed by id that are refreshed when the version
 * changes; lines, 3D text, particles and interface quads gather in vectors that OnBeginFrame
 * empties. The scene is drawn into an offscreen framebuffer, resolved if it is multisampled, then
 * stretched onto the window if presenting is on. ReadPixels reads that same offscreen image. Cache
 * entries left unused for some hundreds of frames are deleted.
 */
#include "engine/render/GlDevice.h"

#include "engine/render/DriverLeakGuard.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <tuple>

namespace engine {

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Writes four bytes in a row. Callers pass the address of a vertex's r field, so r, g, b and a
// must stay adjacent and in this order in the vertex structs.
void ToBytes(Color c, std::uint8_t* out) {
    out[0] = Byte(c.r);
    out[1] = Byte(c.g);
    out[2] = Byte(c.b);
    out[3] = Byte(c.a);
}

// The lit shader mixes light in linear space; the colours of the lights are converted here,
// once a frame, with the shader's own curve.
Color LinearLight(Color c) {
    // A channel of 0.5 becomes about 0.218, while 0 and 1 stay as they are. Alpha is not light and
    // passes through unchanged.
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), c.a};
}

// Mesa's and Chrome's CPU rasterisers name themselves in the renderer string.
bool SoftwareRasteriser() {
    // The query needs a current context, so Init makes the window current before it asks. OpenGL
    // returns null when the query fails, and that counts as hardware.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name = renderer;
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

// The shaders' fog visibility clamp(slope * d + offset, 0, 1) * exp2((square * d + linear) * d)
// at distance d, set up for the current mode.
struct FogTerms {
    // The defaults mean no fog: clamp(0 * d + 1) * exp2(0) is 1 at any distance. A mode therefore
    // sets just the terms it uses and leaves the rest neutral.
    float square = 0, linear = 0, slope = 0, offset = 1;
};

FogTerms FogTermsNow() {
    FogTerms t;
    if (!RenderSettings::Fog()) return t;
    // With density 0.01 the linear term is about -0.0144, so at distance 100 the shader gets
    // exp2(-1.44), about 0.37, which equals exp(-1).
    constexpr float kLog2E = 1.44269504f;  // exp(x) = exp2(x * log2(e))
    const float density = RenderSettings::FogDensity();
    switch (RenderSettings::GetFogMode()) {
        case FogMode::Linear: {
            const float start = RenderSettings::FogStartDistance(), end = RenderSettings::FogEndDistance();
            // The floor keeps the division finite when end is not beyond start. The fog then
            // becomes an almost hard step at the end distance.
            const float span = std::max(end - start, 1e-4f);
            // For start 10 and end 50 the slope is -0.025 and the offset 1.25, which gives
            // visibility 1 at distance 10, 0.5 at 30 and 0 at 50.
            t.slope = -1.0f / span;
            t.offset = end / span;
            break;
        }
        case FogMode::Exponential: t.linear = -density * kLog2E; break;
        // The shader multiplies this term by d twice, so the result is exp(-(density * d)^2).
        case FogMode::ExponentialSquared: t.square = -density * density * kLog2E; break;
    }
    return t;
}

// Inverse transpose of the upper 3x3, so normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    // B already carries the minus sign of its cofactor, which is why the determinant below is a
    // plain sum.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A matrix flattened along an axis has determinant 0 and no inverse. The factor 0 then yields
    // a zero matrix instead of infinities or NaN reaching the shader.
    float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Column-major: cofactor matrix divided by the determinant is the inverse transpose.
    out[0] = A * s;
    out[1] = B * s;
    out[2] = C * s;
    out[3] = -(b * i - c * h) * s;
    out[4] = (a * i - c * g) * s;
    out[5] = -(a * h - b * g) * s;
    out[6] = (b * f - c * e) * s;
    out[7] = -(a * f - c * d) * s;
    out[8] = (a * e - b * d) * s;
}

// Records the vertex layout in the VAO that is bound, pointing at whatever buffer is bound to
// GL_ARRAY_BUFFER, so the caller must bind both first. Meshes and the stream buffer share this
// layout.
void SetupSceneAttributes() {
    // Three floats of position, three of normal, two of UV and four colour bytes: 12 + 12 + 8 + 4
    // = 36. The stride and the offsets 0, 12, 24 and 32 must change together with GpuVertex.
    const GLsizei stride = 36;
    glEnableVertexAttribArray(GlShaders::kPosition);
    glVertexAttribPointer(GlShaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(GlShaders::kNormal);
    glVertexAttribPointer(GlShaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(GlShaders::kUv);
    glVertexAttribPointer(GlShaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(GlShaders::kColor);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlShaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));
}

// Grows a streaming buffer when needed and uploads `bytes` into it.
void StreamUpload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Doubling keeps a slowly growing scene from reallocating each frame: with room for 1000
        // bytes, a need of 1200 allocates 2000, while a need of 5000 allocates just 5000. The
        // buffer name stays the same, so attribute pointers already recorded in a VAO remain
        // valid.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    // The upload replaces the start of the buffer. Bytes beyond it may be left from an earlier
    // frame, and no draw item of this frame refers to them.
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Locations exist once a program is linked, so this must run after Build. The same list serves
// lit, unlit and particle programs; OpenGL ignores a glUniform call on location -1, which is what
// lets SetFrameUniforms write the whole set without asking which program it has.
void GlDevice::ProgramSlots::Resolve() {
    model = program.Uniform("uModel");
    viewProj = program.Uniform("uViewProj");
    normalMatrix = program.Uniform("uNormalMatrix");
    texST = program.Uniform("uTexST");
    baseColor = program.Uniform("uBaseColor");
    mainTex = program.Uniform("uMainTex");
    cameraPos = program.Uniform("uCameraPos");
    sunDir = program.Uniform("uSunDir");
    sunColor = program.Uniform("uSunColor");
    ambientSky = program.Uniform("uAmbientSky");
    ambientGround = program.Uniform("uAmbientGround");
    fog = program.Uniform("uFog");
    fogColor = program.Uniform("uFogColor");
    camRight = program.Uniform("uCamRight");
    camUp = program.Uniform("uCamUp");
}

// Construction and the steps that can fail are kept apart. If Init fails, the half-built device is
// destroyed on return, and the destructor releases what had been created so far.
std::unique_ptr<GlDevice> GlDevice::Create(Window& window, const GlDeviceOptions& options, std::string& error) {
    std::unique_ptr<GlDevice> device(new GlDevice(window));
    if (!device->Init(options, error)) return nullptr;
    return device;
}

bool GlDevice::Init(const GlDeviceOptions& opts, std::string& error) {
    DriverLeakGuard driverAllocations;
    // Each GL call below acts on the current context, so this precedes even the query for the
    // sample limit.
    window_.MakeCurrent();
    options_ = opts;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int wanted = options_.msaaSamples;
    // The sentinel asks for a choice by renderer: no multisampling where the CPU rasterises and
    // pays for the extra samples, four samples elsewhere.
    if (wanted == GlDeviceOptions::kSamplesWhereCheap) wanted = SoftwareRasteriser() ? 0 : 4;
    // A request of 8 on a driver that allows 4 gives 4; a request of 1 gives 0, since a single
    // sample is no multisampling.
    samples_ = wanted > 1 ? std::min(wanted, static_cast<int>(maxSamples)) : 0;
    // Catches a driver limit below 2, where the minimum above yields 1. From here samples_ is
    // either 0 or at least 2, and EnsureTargets takes 0 to mean that no resolve step is needed.
    if (samples_ < 2) samples_ = 0;

    // Ties a program member to the shader variant it is built from. The four share one vertex
    // shader and differ in the fragment shader; Program() later picks among them by the same two
    // properties, lit and textured.
    struct SceneProgram {
        ProgramSlots& slots;
        const char* name;
        bool lit, textured;
    };
    for (const SceneProgram& p : {SceneProgram{lit_, "lit", true, false}, SceneProgram{litTextured_, "lit textured", true, true},
                                  SceneProgram{unlit_, "unlit", false, false},
                                  SceneProgram{unlitTextured_, "unlit textured", false, true}})
        if (!p.slots.program.Build(p.name, GlShaders::SceneVertex(), GlShaders::SceneFragment(p.lit, p.textured), error))
            return false;
    if (!particle_.program.Build("particle", GlShaders::ParticleVertex(), GlShaders::ParticleFragment(), error))
        return false;
    for (auto [p, name, textured] : {std::tuple{&screenTextured_, "screen textured", true}, {&screenPlain_, "screen", false}}) {
        if (!p->program.Build(name, GlShaders::ScreenVertex(), GlShaders::ScreenFragment(textured), error)) return false;
        p->size = p->program.Uniform("uScreen");
        // Looked up for the plain variant as well. DrawScreen skips the sampler when the location
        // is negative.
        p->texture = p->program.Uniform("uTex");
    }
    for (ProgramSlots* p : {&lit_, &litTextured_, &unlit_, &unlitTextured_, &particle_}) p->Resolve();

    // Lines and 3D text are built from the same vertex struct as meshes, so one VAO with the mesh
    // layout serves them all. The buffer has no storage yet, which is fine because the pointers
    // refer to the buffer's name.
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    SetupSceneAttributes();

    // No attribute pointers are recorded for particles here: they depend on where a batch starts
    // in the buffer, so DrawItems sets them for each particle item.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);

    glGenVertexArrays(1, &screenVao_);
    glGenBuffers(1, &screenVbo_);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    const GLsizei ss = sizeof(ScreenVertex);
    glEnableVertexAttribArray(GlShaders::kPosition);
    glVertexAttribPointer(GlShaders::kPosition, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, x)));
    glEnableVertexAttribArray(GlShaders::kUv);
    glVertexAttribPointer(GlShaders::kUv, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, u)));
    glEnableVertexAttribArray(GlShaders::kColor);
    glVertexAttribPointer(GlShaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, r)));
    glEnableVertexAttribArray(GlShaders::kShape);
    // Four floats are read starting at sx: the offset from the shape's centre, then its half width
    // and half height. These fields must stay adjacent in ScreenVertex, in the order
    // AddScreenVertex fills them.
    glVertexAttribPointer(GlShaders::kShape, 4, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, sx)));
    glEnableVertexAttribArray(GlShaders::kRadius);
    glVertexAttribPointer(GlShaders::kRadius, 1, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(ScreenVertex, radius)));
    glBindVertexArray(0);

    // Bound whenever a draw has no texture of its own; see TextureId, which swaps it in for null.
    whiteTexture_ = ProceduralTexture::White();
    particleTexture_ = ProceduralTexture::SoftCircle(64);

    // The window's size is a first guess that lets a driver refusing the format or sample count
    // fail in Create. OnBeginFrame later follows the camera's pixel size.
    if (!EnsureTargets(window_.DrawableWidth(), window_.DrawableHeight())) {
        error = "cannot create the frame buffers (" + std::to_string(samples_) + " samples)";
        return false;
    }
    CheckGlError("initialisation");
    if (!glError_.empty()) {
        error = glError_;
        return false;
    }
    return true;
}

// GL names belong to a context, so the window's context must be current before anything is
// deleted. The GPU copies of the white, particle and font atlas textures sit in textures_ like the
// others and go with them.
GlDevice::~GlDevice() {
    window_.MakeCurrent();
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    GLuint vaos[] = {streamVao_, particleVao_, screenVao_};
    GLuint buffers[] = {streamVbo_, particleVbo_, screenVbo_};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(3, buffers);
    ReleaseTargets();
}

// At least 1 even when the window reports a size of 0, so that a caller can divide by it, for
// instance for an aspect ratio.
int GlDevice::ScreenWidth() const { return std::max(1, window_.DrawableWidth()); }
int GlDevice::ScreenHeight() const { return std::max(1, window_.DrawableHeight()); }

void GlDevice::ReleaseTargets() {
    // Without multisampling resolveFbo_ is the same name as sceneFbo_. The comparison keeps that
    // name from being deleted twice.
    if (resolveFbo_ != sceneFbo_ && resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    GLuint rbs[] = {sceneColor_, sceneDepth_, resolveColor_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = 0;
    // Zero can never match a requested size, because EnsureTargets raises sizes to at least 1, so
    // the next call rebuilds the targets.
    targetWidth_ = targetHeight_ = 0;
    // The last image went with its storage; ReadPixels refuses until OnEndFrame has drawn a new
    // one.
    hasFrame_ = false;
}

// Makes the offscreen targets match the size and returns at once when they already do, so it can
// be called each frame. A change of size discards and recreates all of them.
bool GlDevice::EnsureTargets(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == targetWidth_ && height == targetHeight_ && sceneFbo_) return true;
    ReleaseTargets();
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // With samples_ 0 this call allocates ordinary single-sample storage, so one path serves both
    // cases. Colour and depth must use the same count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Multisampled pixels cannot be read with glReadPixels, nor stretched by a blit. A second
    // framebuffer with one sample per pixel receives the resolved colour; it needs no depth.
    if (samples_ > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    } else {
        // Sharing the name lets presenting and ReadPixels use resolveFbo_ in both cases, and
        // OnEndFrame skips the resolve when the two are equal.
        resolveFbo_ = sceneFbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth_ = width;
    targetHeight_ = height;
    return ok;
}

// Returns the GPU copy of a mesh, sending data just when the version has changed, or null if the
// mesh has no vertices or invalid indices. The first call for an id creates its cache entry and GL
// objects.
GlDevice::GpuMesh* GlDevice::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id()];
    // Stamped before the early returns, so that a mesh still being submitted is not collected,
    // even if its data has not changed for a long time.
    g.lastUsed = frame_;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        SetupSceneAttributes();
        // The index buffer binding is part of the VAO's state, so it has to be made while the VAO
        // is bound and must not be undone before the VAO is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBindVertexArray(0);
    }
    // An invalid result is remembered too: a broken mesh is checked once per version, not once per
    // draw.
    if (g.version == mesh.Version()) return g.valid ? &g : nullptr;
    g.version = mesh.Version();
    g.valid = mesh.IndicesValid() && mesh.VertexCount() > 0;
    if (!g.valid) return nullptr;

    const auto& pos = mesh.Vertices();
    const auto& nrm = mesh.Normals();
    const auto& uv = mesh.UVs();
    const auto& col = mesh.Colors();
    const size_t n = pos.size();
    // The scratch vector is a member so that its memory is reused from one upload to the next.
    uploadScratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = uploadScratch_[i];
        // Attribute arrays may be shorter than the positions or empty. Missing normals point up,
        // missing UVs are zero and missing colours are white.
        Vec3 p = pos[i], nn = i < nrm.size() ? nrm[i] : Vec3::Up();
        Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        v = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, 255, 255, 255, 255};
        if (i < col.size()) ToBytes(col[i], &v.r);
    }
    DriverLeakGuard driverAllocations;
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // glBufferSubData cannot change a buffer's usage hint, so a mesh that turns dynamic or static
    // needs new storage. The comparison has to come before g.dynamic is overwritten.
    const bool sameUsage = g.dynamic == mesh.IsDynamic();
    g.dynamic = mesh.IsDynamic();
    // Elements of the VAO stay bound to it, so binding the VAO first keeps the index buffer right.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const size_t vbytes = n * sizeof(GpuVertex);
    // Storage is reused when the count is exactly the same, the usual case for an animated mesh.
    // Going from 100 vertices to 90 allocates again.
    if (sameUsage && g.vertexCapacity == n) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), uploadScratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), uploadScratch_.data(), usage);
        g.vertexCapacity = n;
    }
    const auto& tris = mesh.Triangles();
    // Indices are sent as they are stored, as int, and drawn as GL_UNSIGNED_INT. That works
    // because both are 32 bits wide and IndicesValid has passed.
    const size_t ibytes = tris.size() * sizeof(int);
    if (sameUsage && g.indexCapacity == tris.size()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), tris.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), tris.data(), usage);
        g.indexCapacity = tris.size();
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(tris.size());
    return &g;
}

// Returns the GL name for a texture, uploading it when it is new or its version has changed. An
// upload leaves the texture bound; that does no harm, as the draw loops bind what they need.
GLuint GlDevice::TextureId(const Texture* texture) {
    if (!texture) texture = whiteTexture_.get();
    GpuTexture& g = textures_[texture->Id()];
    g.lastUsed = frame_;
    if (g.id && g.version == texture->Version()) return g.id;
    DriverLeakGuard driverAllocations;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    const bool point = texture->Filter() == TextureFilter::Point;
    // Point filtering goes without mipmaps, so that texels stay sharp at a distance.
    const bool mips = texture->Mipmaps() && !point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The minifying filter has to match what was uploaded. A mipmap filter, which is also OpenGL's
    // default, would leave a texture without mipmaps incomplete, and it would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

// Measures along the view direction, not as a straight distance to the eye. Transparent items use
// the centre of their bounds, opaque ones the far side of the box: a box centred 10 ahead and
// reaching 3 either way along the view gives 10 or 13. A wide ground thus sorts behind the smaller
// things standing on it.
float GlDevice::SortDepth(const Bounds& world, bool opaque) const {
    const CameraView& cam = FrameCamera();
    const Vec3 forward = cam.Forward();
    const float centre = Vec3::Dot(world.center - cam.position, forward);
    if (!opaque) return centre;
    return centre + std::fabs(forward.x) * world.extents.x + std::fabs(forward.y) * world.extents.y +
           std::fabs(forward.z) * world.extents.z;
}

// Turns a material into plain draw state, so that the item does not depend on the material later
// in the frame. Without a material the item is white, unlit, opaque and visible from both sides.
// Transparent and additive materials use the unlit programs, as Lit is a kind of its own.
void GlDevice::FillMaterial(DrawItem& item, const Material* material, const Texture* fallbackTexture) {
    ShaderKind kind = material ? material->Kind() : ShaderKind::Unlit;
    item.program = kind == ShaderKind::Lit ? ProgramKind::Lit : ProgramKind::Unlit;
    item.blend = kind == ShaderKind::Transparent ? BlendKind::Alpha
                 : kind == ShaderKind::Additive  ? BlendKind::Additive
                                                 : BlendKind::None;
    item.cull = material ? !material->DoubleSided() : false;
    item.color = material ? material->BaseColor() : Color::White();
    const Texture* tex = material ? material->GetTexture(Material::kMainTex) : nullptr;
    if (!tex) tex = fallbackTexture;
    // Decided before TextureId replaces null with the white texture, because Program() uses this
    // flag to choose the variant that does not sample at all.
    item.textured = tex != nullptr;
    item.texture = TextureId(tex);
    Vec2 scale = material ? material->GetTextureScale(Material::kMainTex) : Vec2{1, 1};
    Vec2 offset = material ? material->GetTextureOffset(Material::kMainTex) : Vec2{0, 0};
    // Packed as scale in the first two numbers and offset in the last two, sent as one vec4.
    item.st[0] = scale.x;
    item.st[1] = scale.y;
    item.st[2] = offset.x;
    item.st[3] = offset.y;
}

// Starts the recording. Clearing the vectors keeps their memory, so a steady scene soon stops
// allocating. The targets are sized here, from the camera's pixel size.
void GlDevice::OnBeginFrame() {
    window_.MakeCurrent();
    opaqueItems_.clear();
    transparentItems_.clear();
    streamVertices_.clear();
    particleInstances_.clear();
    screenVertices_.clear();
    screenBatches_.clear();
    drawCalls_ = 0;
    triangles_ = 0;
    // The first error is kept and later ones are dropped, since they often follow from it.
    if (!EnsureTargets(FrameCamera().pixelWidth, FrameCamera().pixelHeight) && glError_.empty())
        glError_ = "cannot resize the frame buffers";
}

// The mesh is uploaded now but drawn in OnEndFrame, and the item refers to the shared VAO. A mesh
// that is changed and submitted again within one frame is therefore drawn with its later vertices
// in both places.
void GlDevice::SubmitMesh(const Mesh& mesh, const Material& material, const Mat4& model, const Bounds& world) {
    GpuMesh* g = Upload(mesh);
    if (!g) return;
    DrawItem item{};
    item.kind = ItemKind::Mesh;
    item.mode = GL_TRIANGLES;
    item.vao = g->vao;
    item.count = g->indexCount;
    item.model = model;
    NormalMatrix(model, item.normalMatrix);
    FillMaterial(item, &material, nullptr);
    item.depth = SortDepth(world, !material.IsTransparent());
    (material.IsTransparent() ? transparentItems_ : opaqueItems_).push_back(item);
}

void GlDevice::SubmitLine(std::span<const Vec3> points, const LineStyle& style, const Material* material,
                          const Bounds& world) {
    const size_t n = points.size();
    // A loop repeats its first point to close the ribbon: 4 points give 5 vertex pairs, and at(4)
    // wraps round to point 0.
    const size_t count = style.loop ? n + 1 : n;
    auto at = [&](size_t i) { return points[i % n]; };
    // The total length is needed first so that width, colour and the u coordinate run by distance
    // along the line. Unevenly spaced points would otherwise stretch the gradient.
    float total = 0;
    for (size_t i = 1; i < count; ++i) total += Vec3::Distance(at(i - 1), at(i));
    const Vec3 eye = FrameCamera().position;
    const GLint first = static_cast<GLint>(streamVertices_.size());
    float travelled = 0;
    for (size_t i = 0; i < count; ++i) {
        Vec3 p = at(i);
        if (i > 0) travelled += Vec3::Distance(at(i - 1), p);
        bool closed = style.loop;
        // On a loop the first point looks back to the last one, and the repeated point at the end
        // looks ahead to point 1. Both copies get the same direction, so the seam closes without a
        // notch. On an open line the missing neighbour is the point itself, which leaves that
        // direction without length.
        Vec3 prev = i > 0 ? at(i - 1) : (closed ? at(n - 1) : p);
        Vec3 next = i + 1 < count ? at(i + 1) : (closed ? at(1) : p);
        Vec3 toEye = (eye - p).Normalized();
        Vec3 inDir = (p - prev).Normalized(), outDir = (next - p).Normalized();
        Vec3 tangent = (inDir + outDir).Normalized();
        // At a sharp reversal the two directions cancel out and leave no usable tangent. The
        // outgoing segment then decides, or the incoming one where nothing follows.
        if (tangent.SqrLength() < 0.5f) tangent = outDir.SqrLength() > 0.5f ? outDir : inDir;
        // Perpendicular to both the line and the view ray, which turns the flat ribbon towards the
        // camera at each point.
        Vec3 side = Vec3::Cross(tangent, toEye).Normalized();
        // Mitre: widen the joint so that both segments keep their width, up to twice.
        Vec3 segment = outDir.SqrLength() > 0.5f ? outDir : inDir;
        Vec3 segmentSide = Vec3::Cross(segment, toEye).Normalized();
        float cosine = std::fabs(Vec3::Dot(side, segmentSide));
        // At a right-angled corner seen face on, the joint's side is 45 degrees from the
        // segment's, so the cosine is 0.707 and the joint is widened by 1.41. The cap stops very
        // sharp corners from shooting out into long spikes.
        float mitre = cosine > 0.5f ? 1.0f / cosine : 2.0f;
        // When all points coincide the total is 0, and the start style is used instead of dividing
        // by it.
        float t = total > 0 ? travelled / total : 0.0f;
        float halfWidth = Lerp(style.startWidth, style.endWidth, t) * 0.5f * mitre;
        std::uint8_t rgba[4];
        ToBytes(Color::Lerp(style.startColor, style.endColor, t), rgba);
        Vec3 normal = toEye;
        // One vertex on either side, with v 1 and 0. The pairs form a triangle strip, so 3 points
        // give 6 vertices and 4 triangles.
        for (float s : {1.0f, -1.0f}) {
            Vec3 q = p + side * (halfWidth * s);
            streamVertices_.push_back({q.x, q.y, q.z, normal.x, normal.y, normal.z, t, s > 0 ? 1.0f : 0.0f, rgba[0],
                                      rgba[1], rgba[2], rgba[3]});
        }
    }
    DrawItem item{};
    item.kind = ItemKind::Stream;
    item.mode = GL_TRIANGLE_STRIP;
    item.first = first;
    item.count = static_cast<GLsizei>(streamVertices_.size()) - first;
    FillMaterial(item, material, nullptr);
    // Ribbons face the camera by construction; lighting them would only darken them.
    if (item.program == ProgramKind::Lit) item.program = ProgramKind::Unlit;
    item.cull = false;
    // The vertices are already in world space, so the item keeps the model matrix it was created
    // with.
    NormalMatrix(item.model, item.normalMatrix);
    item.depth = SortDepth(world, item.blend == BlendKind::None);
    (item.blend != BlendKind::None ? transparentItems_ : opaqueItems_).push_back(item);
}

void GlDevice::SubmitText3D(const Font& font, std::string_view text, const Mat4& model, const TextStyle& style,
                            const Bounds& world) {
    glyphScratch_.clear();
    Vec2 block = font.Layout(text, style.size, style.alignment, glyphScratch_);
    // Layout puts the block's top-left corner at the origin; move the pivot there instead.
    Vec2 shift{-style.pivot.x * block.x, (1.0f - style.pivot.y) * block.y};
    std::uint8_t rgba[4];
    ToBytes(style.color, rgba);
    Vec3 normal = model.MultiplyVector(Vec3::Back()).Normalized();
    const GLint first = static_cast<GLint>(streamVertices_.size());
    for (const GlyphQuad& q : glyphScratch_) {
        Vec3 c[4] = {model.MultiplyPoint({q.x0 + shift.x, q.y0 + shift.y, 0}),
                     model.MultiplyPoint({q.x1 + shift.x, q.y0 + shift.y, 0}),
                     model.MultiplyPoint({q.x1 + shift.x, q.y1 + shift.y, 0}),
                     model.MultiplyPoint({q.x0 + shift.x, q.y1 + shift.y, 0})};
        Vec2 uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        // Two separate triangles per glyph, 0-1-2 and 0-2-3. A strip would join neighbouring
        // glyphs, whereas a list lets the whole text go out in one draw.
        for (int k : {0, 1, 2, 0, 2, 3})
            streamVertices_.push_back({c[k].x, c[k].y, c[k].z, normal.x, normal.y, normal.z, uv[k].x, uv[k].y, rgba[0],
                                      rgba[1], rgba[2], rgba[3]});
    }
    // Text without visible glyphs has added no vertices, so leaving here keeps an empty item out
    // of the list.
    if (glyphScratch_.empty()) return;
    DrawItem item{};
    item.kind = ItemKind::Stream;
    item.mode = GL_TRIANGLES;
    item.first = first;
    item.count = static_cast<GLsizei>(streamVertices_.size()) - first;
    item.program = ProgramKind::Unlit;
    item.blend = BlendKind::Alpha;
    item.cull = false;
    // The style's colour is already in the vertices; white keeps it from being tinted a second
    // time.
    item.color = Color::White();
    item.texture = TextureId(font.Atlas().get());
    item.textured = true;
    // This item does not pass through FillMaterial, so the texture scale must be set here. Left at
    // 0 it would pin the whole text to one texel. The offset stays 0 from the initialiser.
    item.st[0] = item.st[1] = 1;
    NormalMatrix(item.model, item.normalMatrix);
    item.depth = SortDepth(world, false);
    transparentItems_.push_back(item);
}

// Records one instance per particle and a single draw item for the batch. The batch is sorted
// against other transparent items as a whole; particles inside it are drawn in the order given.
void GlDevice::SubmitParticles(const ParticleBatch& batch, const Material* material, const Bounds& world) {
    const GLint first = static_cast<GLint>(particleInstances_.size());
    for (size_t i = 0; i < batch.positions.size(); ++i) {
        Vec3 p = batch.positions[i];
        // Sizes and colours may be shorter than the positions; the rest get size 0.1 and white.
        ParticleInstance inst{p.x, p.y, p.z, i < batch.sizes.size() ? batch.sizes[i] : 0.1f, 255, 255, 255, 255};
        if (i < batch.colors.size()) ToBytes(batch.colors[i], &inst.r);
        particleInstances_.push_back(inst);
    }
    DrawItem item{};
    item.kind = ItemKind::Particles;
    item.mode = GL_TRIANGLE_STRIP;
    item.first = first;
    // Counts particles, not vertices: it is the instance count of the draw, and first is likewise
    // an index of an instance.
    item.count = static_cast<GLsizei>(batch.positions.size());
    FillMaterial(item, material, particleTexture_.get());
    // FillMaterial has just set program, blend and cull from the material, so these overrides must
    // come after it. An opaque material is blended anyway, because the default texture is a soft
    // circle whose edge needs it.
    item.program = ProgramKind::Particle;
    if (item.blend == BlendKind::None) item.blend = BlendKind::Alpha;
    item.cull = false;
    item.depth = SortDepth(world, false);
    transparentItems_.push_back(item);
}

// Takes the vertices added since first into a batch. If the previous batch has the same texture
// and ends exactly there, it is extended instead: three plain images in a row become one draw of
// 18 vertices. Merging just with the last batch preserves the order in which the interface is
// painted.
void GlDevice::PushScreenBatch(GLuint texture, GLint first) {
    GLsizei count = static_cast<GLsizei>(screenVertices_.size()) - first;
    if (count <= 0) return;
    if (!screenBatches_.empty() && screenBatches_.back().texture == texture &&
        screenBatches_.back().first + screenBatches_.back().count == first) {
        screenBatches_.back().count += count;
        return;
    }
    screenBatches_.push_back({texture, first, count});
}

// Besides its position, a vertex carries its offset from the shape's centre and the shape's half
// size. Interpolated over the triangle, these tell a pixel where it lies in the shape, which is
// what rounding the corners takes.
void GlDevice::AddScreenVertex(Vec2 p, Vec2 uv, const std::uint8_t* rgba, const Rect& shape, float radius) {
    Vec2 c = shape.Center();
    screenVertices_.push_back({p.x, p.y, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3], p.x - c.x, p.y - c.y,
                              shape.width * 0.5f, shape.height * 0.5f, radius});
}

// Takes two opposite corners and their UVs and writes two triangles. The shape is passed
// separately because a partly filled image draws less than the rectangle its corners belong to.
void GlDevice::AddScreenQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const std::uint8_t* rgba, const Rect& shape,
                             float radius) {
    AddScreenVertex({p0.x, p0.y}, {uv0.x, uv0.y}, rgba, shape, radius);
    AddScreenVertex({p1.x, p0.y}, {uv1.x, uv0.y}, rgba, shape, radius);
    AddScreenVertex({p1.x, p1.y}, {uv1.x, uv1.y}, rgba, shape, radius);
    AddScreenVertex({p0.x, p0.y}, {uv0.x, uv0.y}, rgba, shape, radius);
    AddScreenVertex({p1.x, p1.y}, {uv1.x, uv1.y}, rgba, shape, radius);
    AddScreenVertex({p0.x, p1.y}, {uv0.x, uv1.y}, rgba, shape, radius);
}

void GlDevice::SubmitImage(const Texture* texture, const Rect& r, Color color, ImageFill fill, float radius) {
    // Name 0 stands for no texture and makes DrawScreen use the plain program. TextureId is not
    // asked for null here, as it would return the white texture and select the textured program.
    const GLuint tex = texture ? TextureId(texture) : 0;
    const GLint first = static_cast<GLint>(screenVertices_.size());
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    // A corner cannot be rounder than half the shorter side: a 100 by 20 rectangle with radius 30
    // gets 10, a pill shape.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    const float amount = fill.method == FillMethod::None ? 1.0f : Clamp01(fill.amount);
    switch (fill.method) {
        case FillMethod::None:
            AddScreenQuad({r.x, r.y}, {r.XMax(), r.YMax()}, {0, 0}, {1, 1}, rgba, r, radius);
            break;
        case FillMethod::Horizontal:
            // The quad and its UVs are cut by the same share, so the picture is cropped and not
            // squeezed: a 200 wide bar at 0.25 draws 50 and shows the first quarter of the
            // texture. The shape stays the full rectangle, so a cut edge is straight while the
            // bar's own corners stay round.
            AddScreenQuad({r.x, r.y}, {r.x + r.width * amount, r.YMax()}, {0, 0}, {amount, 1}, rgba, r, radius);
            break;
        case FillMethod::Vertical:
            AddScreenQuad({r.x, r.y}, {r.XMax(), r.y + r.height * amount}, {0, 0}, {1, amount}, rgba, r, radius);
            break;
        case FillMethod::Radial360: {
            // A fan from the centre over the rectangle's outline, clockwise from the top; the
            // corners inside the swept angle are added so the outline stays exact.
            Vec2 c = r.Center();
            float hw = r.width * 0.5f, hh = r.height * 0.5f;
            // Finds where a ray from the centre leaves the rectangle. Angle 0 points along +y and
            // grows towards +x. The ray is stretched to the nearer of the side and top or bottom
            // lines; the huge value stands for a line it runs parallel to and never meets.
            auto outline = [&](float a) {
                Vec2 d{std::sin(a), std::cos(a)};
                float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
                float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
                return c + d * std::min(sx, sy);
            };
            const float end = amount * 2 * kPi;
            // Angles are measured from the vertical, hence atan2(width, height). They come out in
            // rising order, 45, 135, 225 and 315 degrees for a square, and the fan depends on that
            // order.
            float cornerAngles[4] = {std::atan2(hw, hh), kPi - std::atan2(hw, hh), kPi + std::atan2(hw, hh),
                                     2 * kPi - std::atan2(hw, hh)};
            // Room for the start, four corners and the end, the most there can be.
            float angles[6] = {0.0f};
            size_t count = 1;
            for (float a : cornerAngles)
                if (a < end) angles[count++] = a;
            // Half of a square gives 0, 45, 135 and 180 degrees, so three triangles. Corners at or
            // past the end were left out above, so the end is not followed by anything.
            angles[count++] = end;
            // UVs follow from the position in the rectangle, so the picture stands still while the
            // sweep uncovers it.
            auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
            for (size_t i = 0; i + 1 < count; ++i) {
                Vec2 a = outline(angles[i]), b = outline(angles[i + 1]);
                AddScreenVertex(c, uvOf(c), rgba, r, radius);
                AddScreenVertex(a, uvOf(a), rgba, r, radius);
                AddScreenVertex(b, uvOf(b), rgba, r, radius);
            }
            break;
        }
    }
    PushScreenBatch(tex, first);
}

void GlDevice::SubmitText(const Font& font, std::string_view text, Vec2 position, float size, Color color,
                          TextAlignment alignment, Vec2 pivot) {
    glyphScratch_.clear();
    Vec2 block = font.Layout(text, size, alignment, glyphScratch_);
    // Layout puts the block's top-left corner at the origin, so the pivot is subtracted here. A
    // 100 by 20 block with pivot (0.5, 0.5) at (200, 100) gets its top-left at (150, 110) and is
    // centred on the point.
    Vec2 origin{position.x - pivot.x * block.x, position.y + (1.0f - pivot.y) * block.y};
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    GLuint tex = TextureId(font.Atlas().get());
    const GLint first = static_cast<GLint>(screenVertices_.size());
    // All glyphs share the atlas, so the text becomes one batch, or joins the previous one if that
    // used the same atlas. The empty shape with radius 0 asks for no rounding.
    for (const GlyphQuad& q : glyphScratch_)
        AddScreenQuad({origin.x + q.x0, origin.y + q.y0}, {origin.x + q.x1, origin.y + q.y1}, {q.u0, q.v0},
                      {q.u1, q.v1}, rgba, Rect{}, 0.0f);
    PushScreenBatch(tex, first);
}

GlDevice::ProgramSlots& GlDevice::Program(const DrawItem& item) {
    switch (item.program) {
        case ProgramKind::Lit: return item.textured ? litTextured_ : lit_;
        case ProgramKind::Unlit: return item.textured ? unlitTextured_ : unlit_;
        case ProgramKind::Particle: break;
    }
    return particle_;
}

// Writes the camera, light and fog values to the program in use, so glUseProgram must have been
// called for p beforehand. Uniforms belong to a program, which is why DrawItems repeats this after
// each switch.
void GlDevice::SetFrameUniforms(ProgramSlots& p, bool additiveFog) {
    const CameraView& cam = FrameCamera();
    Mat4 viewProj = cam.ViewProjectionMatrix();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(p.cameraPos, cam.position.x, cam.position.y, cam.position.z);
    Vec3 sun = RenderSettings::SunDirection();
    const Color sc = LinearLight(RenderSettings::SunColor()), sky = LinearLight(RenderSettings::AmbientSkyColor()),
                ground = LinearLight(RenderSettings::AmbientGroundColor());
    glUniform3f(p.sunDir, sun.x, sun.y, sun.z);
    glUniform3f(p.sunColor, sc.r, sc.g, sc.b);
    glUniform3f(p.ambientSky, sky.r, sky.g, sky.b);
    glUniform3f(p.ambientGround, ground.r, ground.g, ground.b);
    const FogTerms fog = FogTermsNow();
    // The order matches FogTerms and the formula described there.
    glUniform4f(p.fog, fog.square, fog.linear, fog.slope, fog.offset);
    // Added light fades to nothing in fog rather than to the fog colour.
    Color fc = additiveFog ? Color::Black() : RenderSettings::FogColor();
    glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
    // The camera's right and up axes in world space, from which flat particles can be spread to
    // face the viewer.
    Vec3 right = cam.rotation * Vec3::Right(), up = cam.rotation * Vec3::Up();
    glUniform3f(p.camRight, right.x, right.y, right.z);
    glUniform3f(p.camUp, up.x, up.y, up.z);
    // The sampler reads texture unit 0, the unit OnEndFrame makes active before drawing.
    glUniform1i(p.mainTex, 0);
}

// Draws the items in the order given and changes GL state just where it differs from the previous
// item. The first item finds the state unknown, through blendSet false, cullState -1 and no
// program, and so sets all of it.
void GlDevice::DrawItems(std::vector<DrawItem>& items) {
    ProgramSlots* current = nullptr;
    BlendKind currentBlend = BlendKind::None;
    bool blendSet = false;
    int cullState = -1;
    for (const DrawItem& item : items) {
        ProgramSlots* p = &Program(item);
        if (!blendSet || item.blend != currentBlend) {
            switch (item.blend) {
                case BlendKind::None:
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    break;
                case BlendKind::Alpha:
                    glEnable(GL_BLEND);
                    // Colour is mixed by the source alpha, while the target's alpha gathers
                    // coverage: alpha a over an opaque pixel gives a + (1 - a), which is still 1.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    // Blended items are tested against depth but do not write it, so one of them
                    // cannot hide another that is drawn after it.
                    glDepthMask(GL_FALSE);
                    break;
                case BlendKind::Additive:
                    glEnable(GL_BLEND);
                    // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                    glDepthMask(GL_FALSE);
                    break;
            }
            // Fog colour depends on the blend, so the program and its frame uniforms are set again.
            currentBlend = item.blend;
            blendSet = true;
            current = nullptr;
        }
        if (p != current) {
            glUseProgram(p->program.Id());
            SetFrameUniforms(*p, item.blend == BlendKind::Additive);
            current = p;
        }
        if (cullState != static_cast<int>(item.cull)) {
            if (item.cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            cullState = item.cull;
        }
        glUniformMatrix4fv(p->model, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, item.normalMatrix);
        glUniform4f(p->baseColor, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform4fv(p->texST, 1, item.st);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        switch (item.kind) {
            case ItemKind::Mesh:
                glBindVertexArray(item.vao);
                // The null pointer means offset 0 in the index buffer that Upload attached to the
                // VAO.
                glDrawElements(item.mode, item.count, GL_UNSIGNED_INT, nullptr);
                triangles_ += item.count / 3;
                break;
            case ItemKind::Stream:
                glBindVertexArray(streamVao_);
                glDrawArrays(item.mode, item.first, item.count);
                // A strip of n vertices makes n - 2 triangles; the maximum keeps an empty strip
                // from lowering the count.
                triangles_ += item.mode == GL_TRIANGLE_STRIP ? std::max(item.count - 2, 0) : item.count / 3;
                break;
            case ItemKind::Particles: {
                glBindVertexArray(particleVao_);
                // glVertexAttribPointer remembers the buffer bound at the moment of the call, so
                // this binding must come first.
                glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
                const GLsizei stride = sizeof(ParticleInstance);
                // glDrawArraysInstanced has no parameter for a first instance. Moving the
                // attribute pointers to the batch's first particle has the same effect.
                const size_t base = static_cast<size_t>(item.first) * stride;
                glEnableVertexAttribArray(GlShaders::kInstance);
                glVertexAttribPointer(GlShaders::kInstance, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
                // Divisor 1 advances the attribute once per particle, so the four vertices of its
                // quad share one position and size.
                glVertexAttribDivisor(GlShaders::kInstance, 1);
                glEnableVertexAttribArray(GlShaders::kInstanceColor);
                glVertexAttribPointer(GlShaders::kInstanceColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      reinterpret_cast<void*>(base + offsetof(ParticleInstance, r)));
                glVertexAttribDivisor(GlShaders::kInstanceColor, 1);
                glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, item.count);
                triangles_ += 2 * item.count;
                break;
            }
        }
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

// Paints the interface over the scene in submission order, without depth or culling, so later
// batches cover earlier ones.
void GlDevice::DrawScreen() {
    if (screenBatches_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (ScreenProgram* p : {&screenTextured_, &screenPlain_}) {
        glUseProgram(p->program.Id());
        // Both programs get the target's size once, before the loop; the values stay with a
        // program while others are in use.
        glUniform2f(p->size, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
        if (p->texture >= 0) glUniform1i(p->texture, 0);
    }
    glBindVertexArray(screenVao_);
    // The loop above ends with the plain program in use, so that is the starting point. Changing
    // the order of its list would make this wrong.
    const ScreenProgram* current = &screenPlain_;
    for (const ScreenBatch& b : screenBatches_) {
        const ScreenProgram* wanted = b.texture ? &screenTextured_ : &screenPlain_;
        if (wanted != current) {
            glUseProgram(wanted->program.Id());
            current = wanted;
        }
        if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        triangles_ += b.count / 3;
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

// Runs the recorded frame. The order matters: uploads, clearing, opaque items, transparent items,
// interface, resolve, present.
void GlDevice::OnEndFrame() {
    StreamUpload(GL_ARRAY_BUFFER, streamVbo_, streamCapacity_, streamVertices_.data(),
                 streamVertices_.size() * sizeof(GpuVertex));
    StreamUpload(GL_ARRAY_BUFFER, particleVbo_, particleCapacity_, particleInstances_.data(),
                 particleInstances_.size() * sizeof(ParticleInstance));
    StreamUpload(GL_ARRAY_BUFFER, screenVbo_, screenCapacity_, screenVertices_.data(),
                 screenVertices_.size() * sizeof(ScreenVertex));

    // The driver compiles shader variants on first use, and keeps some of that for good.
    DriverLeakGuard driverAllocations;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, targetWidth_, targetHeight_);
    Color bg = FrameCamera().backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear obeys the depth mask, so writing must be enabled or the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Accepting equal depth lets a surface drawn later show over one at exactly the same place.
    glDepthFunc(GL_LEQUAL);
    // Triangles are clockwise seen from the front, as in the engines the content comes from.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);

    // Opaque: near to far (SortDepth) so that hidden pixels fail the depth test before they are
    // shaded (the level's floor hides most of the ground and the pier under it). Programs and
    // textures are not grouped: switching costs less than shading a screenful twice. Items at
    // equal depths go by program.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Opaque items may be reordered freely, because the depth test gives the same picture.
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.program != b.program) return a.program < b.program;
        return a.textured < b.textured;
    });
    // Far to near; equal depths keep the order they were drawn in (a plain sort on the
    // submission order needs no buffer, where a stable sort takes one each frame).
    for (size_t i = 0; i < transparentItems_.size(); ++i) transparentItems_[i].sequence = static_cast<int>(i);
    std::sort(transparentItems_.begin(), transparentItems_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    // The world only inside the camera's viewport; the interface over the whole screen.
    Rect world = FrameCamera().PixelRect();
    glViewport(static_cast<GLint>(world.x), static_cast<GLint>(world.y), static_cast<GLsizei>(world.width),
               static_cast<GLsizei>(world.height));
    // Opaque items come first because they fill the depth buffer that transparent ones are tested
    // against.
    DrawItems(opaqueItems_);
    DrawItems(transparentItems_);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, targetWidth_, targetHeight_);
    DrawScreen();
    glDisable(GL_BLEND);

    // A blit from a multisampled framebuffer needs rectangles of equal size, so resolving and
    // stretching to the window are two separate steps.
    if (resolveFbo_ != sceneFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Set whether or not the frame is presented, so ReadPixels also works with presenting off.
    hasFrame_ = true;
    if (options_.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int ww = window_.DrawableWidth(), wh = window_.DrawableHeight();
        // The window may differ in size from the target, hence the linear filter for scaling.
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_.SwapBuffers();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++frame_;
    // Asking for GL errors can make the CPU wait for the driver, so it is done every 120 frames.
    // The cleanup shares the interval and runs after drawing, when no item still to be drawn can
    // refer to a deleted object.
    if (frame_ % 120 == 0) {
        CheckGlError("the frames drawn");
        CollectGarbage();
    }
}

// Deletes GPU copies not submitted for more than 300 frames. As it runs every 120 frames, an entry
// goes 301 to 420 frames after its last use. A mesh or texture that returns later gets a new entry
// and is uploaded again.
void GlDevice::CollectGarbage() {
    constexpr std::uint64_t kKeepFrames = 300;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The sum is on the left because the counters are unsigned: frame_ - 300 would wrap round
        // to a huge number during the first 300 frames.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the last finished image as RGBA, with the bottom row first as OpenGL stores it. Returns
// false before the first frame, and after a resize until the next OnEndFrame.
bool GlDevice::ReadPixels(FrameImage& out) {
    if (!hasFrame_) return false;
    DriverLeakGuard driverAllocations;
    window_.MakeCurrent();
    out.width = targetWidth_;
    out.height = targetHeight_;
    // The cast makes the product size_t from the start, so it cannot overflow int.
    out.rgba.resize(static_cast<size_t>(targetWidth_) * targetHeight_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The picture is handed out fully opaque, whatever alpha drawing has left in the target.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    CheckGlError("read back");
    return true;
}

void GlDevice::Finish() { glFinish(); }

// Asks the driver now instead of waiting for the next periodic check. The string is empty as long
// as no error has been seen.
const std::string& GlDevice::GlError() {
    CheckGlError("the frames drawn");
    return glError_;
}

// Stores the first error met and ignores later ones. OpenGL keeps an error until it is asked for,
// so the text names the span since the previous check, not the exact call.
void GlDevice::CheckGlError(const char* where) {
    GLenum e = glGetError();
    if (e != GL_NO_ERROR && glError_.empty()) {
        // The fixed text takes 23 characters, which leaves 40 for the place; snprintf cuts off
        // anything longer.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "GL error 0x%04x during %s", e, where);
        glError_ = buffer;
    }
}

}  // namespace engine
