/*
 * Converts between world points and whole-screen pixels, rebuilding the matrices from the fields
 * on each call. The way back turns a pixel into a ray from the near plane, then uses the depth to
 * pick a point on it.
 */
#include "engine/render/CameraView.h"

namespace engine {

Rect CameraView::PixelRect() const {
    float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    // A 540 x 960 screen with a viewport from (0, 0.25) to (1, 1) gives y 240 and height 720.
    return {viewportMin.x * w, viewportMin.y * h, (viewportMax.x - viewportMin.x) * w, (viewportMax.y - viewportMin.y) * h};
}

float CameraView::Aspect() const {
    Rect r = PixelRect();
    // An empty viewport falls back to a square aspect instead of dividing by zero.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Mat4 CameraView::ViewMatrix() const { return Mat4::TRS(position, rotation.Normalized(), Vec3::One()).Inverse(); }

Mat4 CameraView::ProjectionMatrix() const {
    return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
    Vec3 view = ViewMatrix().MultiplyPoint(world);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
    Rect r = PixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, view.z};
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
    // Along the ray through the pixel, the view-space depth grows linearly with distance.
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    Vec3 forward = Forward().Normalized();
    float cosine = Vec3::Dot(ray.direction, forward);
    Vec3 nearPoint = ray.origin;
    float nearDepth = Vec3::Dot(nearPoint - position, forward);
    // The ray starts at nearDepth, not at the eye. Dividing by the cosine turns depth into length
    // along the ray: (10 - 0.3) / 0.5 = 19.4.
    return nearPoint + ray.direction * ((screen.z - nearDepth) / cosine);
}

Ray CameraView::ScreenPointToRay(Vec2 screen) const {
    Rect r = PixelRect();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Mat4 inv = ViewProjectionMatrix().Inverse();
    Vec3 nearPoint = inv.MultiplyPoint({nx, ny, -1.0f});
    Vec3 farPoint = inv.MultiplyPoint({nx, ny, 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
