/*
 * Front half of drawing, shared by all renderers. BeginFrame fixes the camera and its frustum,
 * each 3D draw builds a world box and tests it against that frustum, and what survives goes to a
 * virtual Submit hook that a concrete device overrides. Screen-space draws skip the frustum and
 * drop only what would show nothing. Outside BeginFrame and EndFrame, draws have no effect.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderDevice::BeginFrame(const CameraView& view) {
    camera_ = view;
    // The screen size has to be in place before the matrix is taken, since the frustum must match
    // the view that is drawn.
    camera_.pixelWidth = ScreenWidth();
    camera_.pixelHeight = ScreenHeight();
    frustum_ = Frustum(camera_.ViewProjectionMatrix());
    // Set before the hook, so that a device already counts as in a frame while it runs; EndFrame
    // likewise clears it after its hook.
    inFrame_ = true;
    OnBeginFrame();
}

void RenderDevice::EndFrame() {
    if (!inFrame_) return;
    OnEndFrame();
    inFrame_ = false;
    ++framesFinished_;
}

bool RenderDevice::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& localToWorld) {
    if (!inFrame_ || mesh.Triangles().empty()) return false;
    Bounds world = mesh.GetBounds().Transformed(localToWorld);
    if (!frustum_.Intersects(world)) return false;
    SubmitMesh(DetailFor(mesh, world), material, localToWorld, world);
    return true;
}

const Mesh& RenderDevice::DetailFor(const Mesh& mesh, const Bounds& world) const {
    if (!mesh.LowDetail()) return mesh;
    // Depth along the view axis, not straight-line distance, because perspective size depends on
    // depth.
    const float distance = Vec3::Dot(world.center - camera_.position, camera_.Forward());
    const float radius = world.extents.Length();
    // Anything reaching the near plane is close enough to be large on screen.
    if (distance - radius <= camera_.nearClipPlane) return mesh;
    const float pixels =
        radius * camera_.pixelHeight * 0.5f / std::tan(camera_.fieldOfView * 0.5f * kDeg2Rad) / distance;
    // Down the stand-ins' own stand-ins while the next one is still small enough.
    const Mesh* chosen = &mesh;
    while (chosen->LowDetail() && pixels <= chosen->LowDetailRadiusPixels()) chosen = chosen->LowDetail();
    return *chosen;
}

bool RenderDevice::DrawLine(std::span<const Vec3> points, const LineStyle& style, const Material* material) {
    if (!inFrame_ || points.size() < 2) return false;
    Bounds world = Bounds::FromMinMax(points[0], points[0]);
    for (Vec3 p : points) world.Encapsulate(p);
    float halfWidth = std::max(style.startWidth, style.endWidth) * 0.5f;
    // The ribbon turns to face the camera, so its width may point along any axis. A closing
    // segment needs no extra room, as it joins two points already in the box.
    world.extents += Vec3{halfWidth, halfWidth, halfWidth};
    if (!frustum_.Intersects(world)) return false;
    SubmitLine(points, style, material, world);
    return true;
}

bool RenderDevice::DrawText3D(const Font& font, std::string_view text, const Mat4& localToWorld, const TextStyle& style) {
    if (!inFrame_ || text.empty()) return false;
    Vec2 block = font.Measure(text, style.size);
    // Centre of the block relative to its pivot: a 4 x 2 block with pivot (0, 1) is centred at (2,
    // -1), to the right of the origin and below it.
    Vec3 centre{(0.5f - style.pivot.x) * block.x, (0.5f - style.pivot.y) * block.y, 0};
    Bounds world = Bounds(centre, {block.x, block.y, 0}).Transformed(localToWorld);
    if (!frustum_.Intersects(world)) return false;
    SubmitText3D(font, text, localToWorld, style, world);
    return true;
}

bool RenderDevice::DrawParticles(const ParticleBatch& batch, const Material* material) {
    if (!inFrame_ || batch.positions.empty()) return false;
    Bounds world = Bounds::FromMinMax(batch.positions[0], batch.positions[0]);
    for (Vec3 p : batch.positions) world.Encapsulate(p);
    // One box covers the whole batch, padded by half the largest size; without sizes, 0.1 is
    // assumed.
    float largest = batch.sizes.empty() ? 0.1f : *std::max_element(batch.sizes.begin(), batch.sizes.end());
    world.extents += Vec3::One() * (largest * 0.5f);
    if (!frustum_.Intersects(world)) return false;
    SubmitParticles(batch, material, world);
    return true;
}

void RenderDevice::DrawRect(const Rect& rect, Color color, float cornerRadius) {
    DrawImage(nullptr, rect, color, {}, cornerRadius);
}

void RenderDevice::DrawImage(const Texture* texture, const Rect& rect, Color color, ImageFill fill, float cornerRadius) {
    if (!inFrame_ || rect.width <= 0 || rect.height <= 0) return;
    // The amount matters only with a fill method; with None the whole image is submitted even at
    // amount 0.
    if (fill.method != FillMethod::None && fill.amount <= 0) return;
    SubmitImage(texture, rect, color, fill, cornerRadius);
}

void RenderDevice::DrawText(const Font& font, std::string_view text, Vec2 position, float size, Color color,
                        TextAlignment alignment, Vec2 pivot) {
    if (!inFrame_ || text.empty() || size <= 0) return;
    SubmitText(font, text, position, size, color, alignment, pivot);
}

}  // namespace engine
