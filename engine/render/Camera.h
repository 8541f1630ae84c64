#pragma once
// A perspective camera on a scene object: it looks along the object's forward from the
// object's position. The main camera (Camera::Main) is the first enabled camera on an object
// tagged "MainCamera", or else the first enabled camera; the RenderSystem draws through it.
// Screen points are pixels from the bottom-left corner, y up; their z is the depth in front of
// the camera.

#include "engine/platform/DefaultScreen.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Where on the screen the world is drawn, in shares of the screen from the bottom-left
    // corner: room for interface bands that must never cover the world.
    Vec2 viewportMin{0, 0};
    Vec2 viewportMax{1, 1};

    static Camera* Main();

    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color c) { backgroundColor = c; }
    int PixelWidth() const { return screenWidth_; }
    int PixelHeight() const { return screenHeight_; }

    // This camera as it is now: the object's pose and the current screen size.
    CameraView View() const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorldPoint(screen); }
    Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }

    // The size of the screen cameras draw onto; the render system keeps it current.
    static void SetScreenSize(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline int screenWidth_ = kDefaultScreenWidth;
    static inline int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace engine
