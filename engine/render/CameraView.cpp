#include "engine/render/CameraView.h"

namespace engine {

Mat4 CameraView::ViewMatrix() const { return Mat4::TRS(position, rotation.Normalized(), Vec3::One()).Inverse(); }

Mat4 CameraView::ProjectionMatrix() const {
    return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
    Vec3 view = ViewMatrix().MultiplyPoint(world);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
    return {(ndc.x * 0.5f + 0.5f) * pixelWidth, (ndc.y * 0.5f + 0.5f) * pixelHeight, view.z};
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
    // Along the ray through the pixel, the view-space depth grows linearly with distance.
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    Vec3 forward = Forward().Normalized();
    float cosine = Vec3::Dot(ray.direction, forward);
    Vec3 nearPoint = ray.origin;
    float nearDepth = Vec3::Dot(nearPoint - position, forward);
    return nearPoint + ray.direction * ((screen.z - nearDepth) / cosine);
}

Ray CameraView::ScreenPointToRay(Vec2 screen) const {
    float nx = pixelWidth > 0 ? screen.x / pixelWidth * 2.0f - 1.0f : 0.0f;
    float ny = pixelHeight > 0 ? screen.y / pixelHeight * 2.0f - 1.0f : 0.0f;
    Mat4 inv = ViewProjectionMatrix().Inverse();
    Vec3 nearPoint = inv.MultiplyPoint({nx, ny, -1.0f});
    Vec3 farPoint = inv.MultiplyPoint({nx, ny, 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
