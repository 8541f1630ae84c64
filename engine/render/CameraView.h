#pragma once
// A perspective view of the world: where the eye is, where it looks, and the screen it draws
// onto. Screen points are in pixels with the origin at the bottom-left corner and y up; the z of
// a screen point is its distance in front of the camera along the view direction.

#include "engine/math/Vector.h"
#include "engine/platform/DefaultScreen.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

// With a viewport smaller than the screen, the world is drawn only inside it and points outside
// it are off the camera's view.
struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int pixelWidth = kDefaultScreenWidth;   // the whole screen
    int pixelHeight = kDefaultScreenHeight;
    // The part of the screen the world is drawn into, as shares of the screen from the
    // bottom-left corner (the whole screen by default). Screen points stay whole-screen pixels.
    Vec2 viewportMin{0, 0};
    Vec2 viewportMax{1, 1};

    // The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    Vec3 Forward() const { return rotation * Vec3::Forward(); }
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Inverse of WorldToScreenPoint: the world point at screen (x, y) and distance z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen pixel (x, y), into the scene.
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
