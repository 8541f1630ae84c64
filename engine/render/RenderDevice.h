#pragma once
// What the game draws each frame, independent of the graphics API. A frame is
// BeginFrame(camera), any number of Draw calls, EndFrame(). 3D draws are culled against the
// camera on the CPU and return whether the thing was inside the view, so visibility is the
// same with the real renderer and with the null one used headless. Screen-space draws (pixels,
// origin bottom-left, y up) are drawn after the whole 3D scene, in the order they were made.
//
// Everything a Draw call needs is read during the call: meshes, materials and texts may change
// or go away as soon as it returns.

#include "engine/math/Vector.h"
#include "engine/render/CameraView.h"
#include "engine/render/Font.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <span>
#include <string_view>

namespace engine {

// A polyline drawn as a ribbon that always faces the camera.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;  // join the last point back to the first
};

// A 3D label laid out in the xy plane of its transform, readable from a camera looking along
// the transform's +z.
struct TextStyle {
    float size = 1.0f;                 // font pixel height, in local units
    TextAlignment alignment = TextAlignment::Center;
    Vec2 pivot{0.5f, 0.5f};            // point of the text block at the origin: (0,0) bottom-left, (1,1) top-right
    Color color = Color::White();
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// How much of an image to show. Horizontal fills from the left, Vertical from the bottom,
// Radial360 clockwise from the top.
struct ImageFill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // True for the null renderer of headless runs.
    virtual bool IsNull() const { return false; }
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // The camera's pixel size is replaced by the screen's.
    void BeginFrame(const CameraView& camera);
    void EndFrame();
    bool InFrame() const { return inFrame_; }
    const CameraView& FrameCamera() const { return camera_; }
    bool IsVisible(const Bounds& worldBounds) const { return frustum_.Intersects(worldBounds); }

    // Each returns whether the thing was inside the camera's view (and so drawn). Outside a
    // frame they draw nothing and return false.
    bool DrawMesh(const Mesh& mesh, const Material& material, const Mat4& localToWorld);
    // Null material: unlit, opaque white (the style's colours still apply).
    bool DrawLine(std::span<const Vec3> worldPoints, const LineStyle& style, const Material* material = nullptr);
    bool DrawText3D(const Font& font, std::string_view text, const Mat4& localToWorld, const TextStyle& style);
    // Null material: soft round white puffs, alpha blended.
    bool DrawParticles(const ParticleBatch& batch, const Material* material = nullptr);

    void DrawRect(const Rect& rect, Color color, float cornerRadius = 0.0f);
    // Null texture: a plain rectangle.
    void DrawImage(const Texture* texture, const Rect& rect, Color color, ImageFill fill = {}, float cornerRadius = 0.0f);
    // `position` is where the text block's `pivot` goes, in pixels; `size` is the font's pixel height.
    void DrawText(const Font& font, std::string_view text, Vec2 position, float size, Color color,
                  TextAlignment alignment = TextAlignment::Left, Vec2 pivot = {0.0f, 1.0f});

    // The last finished frame; false when this renderer cannot read back (the null one) or
    // nothing was drawn yet.
    virtual bool ReadPixels(FrameImage& out) { (void)out; return false; }

    int FrameCount() const { return framesFinished_; }

protected:
    virtual void OnBeginFrame() {}
    virtual void OnEndFrame() {}
    virtual void SubmitMesh(const Mesh&, const Material&, const Mat4&, const Bounds&) {}
    virtual void SubmitLine(std::span<const Vec3>, const LineStyle&, const Material*, const Bounds&) {}
    virtual void SubmitText3D(const Font&, std::string_view, const Mat4&, const TextStyle&, const Bounds&) {}
    virtual void SubmitParticles(const ParticleBatch&, const Material*, const Bounds&) {}
    virtual void SubmitImage(const Texture*, const Rect&, Color, ImageFill, float) {}
    virtual void SubmitText(const Font&, std::string_view, Vec2, float, Color, TextAlignment, Vec2) {}

private:
    // The mesh itself, or when it is small on screen the coarsest of its chain of low-detail
    // stand-ins that is meant for its size.
    const Mesh& DetailFor(const Mesh& mesh, const Bounds& world) const;

    CameraView camera_;
    Frustum frustum_;
    bool inFrame_ = false;
    int framesFinished_ = 0;
};

}  // namespace engine
