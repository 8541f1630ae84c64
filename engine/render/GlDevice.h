#pragma once
// The renderer on OpenGL ES 3.0. The frame is drawn into an off-screen target (multisampled
// when asked), resolved, then shown in the window; the resolved frame stays readable until the
// next frame ends, so a screenshot can be taken at any point after EndFrame.
//
// GPU copies of meshes and textures are made on first use and refreshed when their version
// changes; a dynamic mesh whose size stays the same is updated in place. Copies not drawn for a
// few seconds are released, so nothing needs telling when a mesh or texture goes away.

#include "engine/render/RenderDevice.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlDeviceOptions {
    // Samples per pixel of the frame: 0 or 1 turns multisampling off; clamped to what the driver
    // offers. kSamplesWhereCheap asks for 4 on a graphics processor, where multisampling costs
    // little, and none on a software rasteriser (Mesa's llvmpipe and softpipe, SwiftShader),
    // where it doubles the cost of every frame.
    static constexpr int kSamplesWhereCheap = -1;
    int msaaSamples = 4;
    bool present = true;  // show each finished frame in the window
};

class GlDevice final : public RenderDevice {
public:
    // The window must outlive the device. Null with the reason in `error` when the shaders
    // or render targets cannot be made.
    static std::unique_ptr<GlDevice> Create(Window& window, const GlDeviceOptions& options, std::string& error);
    ~GlDevice() override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    bool ReadPixels(FrameImage& out) override;

    // Waits until the GPU has finished the frames submitted so far.
    void Finish();
    int DrawCallsLastFrame() const { return drawCalls_; }
    // Triangles of the world and the interface sent to the rasteriser in the last frame.
    int TrianglesLastFrame() const { return triangles_; }
    // Samples per pixel in use: 0 without multisampling.
    int Samples() const { return samples_; }
    // The first GL error seen, empty while there has been none. GL keeps an error until it is
    // asked for, and asking waits for the driver (in a browser, a round trip to the GPU
    // process), so frames ask only now and then and this asks once more before answering.
    const std::string& GlError();
    int MeshesCached() const { return static_cast<int>(meshes_.size()); }

protected:
    void OnBeginFrame() override;
    void OnEndFrame() override;
    void SubmitMesh(const Mesh& mesh, const Material& material, const Mat4& model, const Bounds& world) override;
    void SubmitLine(std::span<const Vec3> points, const LineStyle& style, const Material* material,
                    const Bounds& world) override;
    void SubmitText3D(const Font& font, std::string_view text, const Mat4& model, const TextStyle& style,
                      const Bounds& world) override;
    void SubmitParticles(const ParticleBatch& batch, const Material* material, const Bounds& world) override;
    void SubmitImage(const Texture* texture, const Rect& rect, Color color, ImageFill fill, float radius) override;
    void SubmitText(const Font& font, std::string_view text, Vec2 position, float size, Color color,
                    TextAlignment alignment, Vec2 pivot) override;

private:
    struct GpuVertex {
        float px, py, pz, nx, ny, nz, u, v;
        std::uint8_t r, g, b, a;
    };
    struct ParticleInstance {
        float x, y, z, size;
        std::uint8_t r, g, b, a;
    };
    struct ScreenVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float sx, sy, hw, hh, radius;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        size_t vertexCapacity = 0, indexCapacity = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        bool dynamic = false;
        bool valid = false;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    enum class ProgramKind { Lit, Unlit, Particle };
    enum class BlendKind { None, Alpha, Additive };
    enum class ItemKind { Mesh, Stream, Particles };
    struct DrawItem {
        ItemKind kind;
        ProgramKind program;
        BlendKind blend;
        bool cull;
        GLenum mode;
        GLuint vao;
        GLint first;
        GLsizei count;
        Mat4 model;
        float normalMatrix[9];
        Color color;
        GLuint texture;
        bool textured;  // false: the material has no texture, and the program samples none
        float st[4];
        float depth;   // SortDepth
        int sequence;  // submission order among the frame's transparent items
    };
    struct ScreenBatch {
        GLuint texture;  // 0: plain colour
        GLint first;
        GLsizei count;
    };
    struct ProgramSlots {
        GlProgram program;
        GLint model = -1, viewProj = -1, normalMatrix = -1, texST = -1, baseColor = -1, mainTex = -1, cameraPos = -1,
              sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, fog = -1, fogColor = -1, camRight = -1,
              camUp = -1;
        void Resolve();
    };

    explicit GlDevice(Window& window) : window_(window) {}
    bool Init(const GlDeviceOptions& options, std::string& error);
    bool EnsureTargets(int width, int height);
    void ReleaseTargets();
    GpuMesh* Upload(const Mesh& mesh);
    GLuint TextureId(const Texture* texture);
    void FillMaterial(DrawItem& item, const Material* material, const Texture* fallbackTexture);
    // Depth along the view of what sorts an item: a transparent one's centre (back to front), an
    // opaque one's farthest corner, so that a surface spreading under others (the ground round
    // a level's floor) is drawn after what stands on it and its hidden pixels are never shaded.
    float SortDepth(const Bounds& world, bool opaque) const;
    ProgramSlots& Program(const DrawItem& item);
    void SetFrameUniforms(ProgramSlots& p, bool additiveFog);
    void DrawItems(std::vector<DrawItem>& items);
    void DrawScreen();
    void AddScreenQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const std::uint8_t* rgba, const Rect& shape, float radius);
    void AddScreenVertex(Vec2 p, Vec2 uv, const std::uint8_t* rgba, const Rect& shape, float radius);
    void PushScreenBatch(GLuint texture, GLint first);
    void CollectGarbage();
    void CheckGlError(const char* where);

    Window& window_;
    GlDeviceOptions options_;
    int samples_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    bool hasFrame_ = false;

    ProgramSlots lit_, litTextured_, unlit_, unlitTextured_, particle_;
    // Interface quads with a texture, and plain ones (rectangles and rounded panels), which
    // sample nothing.
    struct ScreenProgram {
        GlProgram program;
        GLint size = -1, texture = -1;
    };
    ScreenProgram screenTextured_, screenPlain_;
    GLuint streamVao_ = 0, streamVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, screenVao_ = 0, screenVbo_ = 0;
    size_t streamCapacity_ = 0, particleCapacity_ = 0, screenCapacity_ = 0;

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::shared_ptr<Texture> whiteTexture_, particleTexture_;
    std::uint64_t frame_ = 1;

    std::vector<DrawItem> opaqueItems_, transparentItems_;
    std::vector<GpuVertex> streamVertices_;
    std::vector<ParticleInstance> particleInstances_;
    std::vector<ScreenVertex> screenVertices_;
    std::vector<ScreenBatch> screenBatches_;
    std::vector<GpuVertex> uploadScratch_;
    std::vector<GlyphQuad> glyphScratch_;

    int drawCalls_ = 0;
    int triangles_ = 0;
    std::string glError_;
};

}  // namespace engine
