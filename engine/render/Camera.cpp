/*
 * Keeps a process-wide list of enabled cameras, filled by OnEnable and emptied by OnDisable, from
 * which Main picks. The projection maths is left to CameraView, which View fills with a snapshot
 * of the settings, pose and shared screen size.
 */
#include "engine/render/Camera.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    // These pointers own nothing, so a camera must be disabled before it is destroyed.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    auto& cams = EnabledCameras();
    for (Camera* c : cams)
        if (c->Object().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

CameraView Camera::View() const {
    CameraView v;
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.backgroundColor = backgroundColor;
    v.pixelWidth = screenWidth_;
    v.pixelHeight = screenHeight_;
    v.viewportMin = viewportMin;
    v.viewportMax = viewportMax;
    return v;
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& cams = EnabledCameras();
    // std::remove keeps the order of the rest, on which Main's choice depends.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

}  // namespace engine
