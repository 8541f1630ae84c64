#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderer*>& Registered() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

void RenderSystem::Register(Renderer& r) {
    if (r.registryIndex >= 0) return;
    auto& list = Registered();
    r.registryIndex = static_cast<int>(list.size());
    list.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    if (r.registryIndex < 0) return;
    auto& list = Registered();
    // Swap-remove keeps unregistering O(1); draw order does not matter (the device sorts).
    Renderer* last = list.back();
    list[static_cast<size_t>(r.registryIndex)] = last;
    last->registryIndex = r.registryIndex;
    list.pop_back();
    r.registryIndex = -1;
}

int RenderSystem::RegisteredCount() { return static_cast<int>(Registered().size()); }

RenderSystem::RenderSystem(RenderDevice& d) : device(d) {
    Camera::SetScreenSize(device.ScreenWidth(), device.ScreenHeight());
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    if (overlay && std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
}

void RenderSystem::Render(Scene&) {
    Camera::SetScreenSize(device.ScreenWidth(), device.ScreenHeight());
    Camera* main = Camera::Main();
    CameraView view = main ? main->View() : CameraView{};
    device.BeginFrame(view);
    // A renderer's Draw cannot change the registry, but copying keeps the loop obviously safe.
    drawScratch = Registered();
    becameVisible.clear();
    for (Renderer* r : drawScratch) {
        bool visible = main && r->Draw(device);
        if (visible && !r->visible) becameVisible.push_back(r);
        r->visible = visible;
    }
    // An overlay may add or remove overlays while it draws.
    overlayScratch = overlays;
    for (RenderOverlay* o : overlayScratch) o->DrawOverlay(device);
    device.EndFrame();
    ++framesRendered;
    // Outside the frame: a handler may create, destroy or move anything.
    for (Renderer* r : becameVisible) {
        if (r->IsDestroyed()) continue;
        SceneObject& object = r->Object();
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (!c->IsDestroyed()) c->OnBecameVisible();
        }
    }
}

bool RenderSystem::CaptureFrame(FrameImage& out) {
    if (device.IsNull()) return false;
    return framesRendered > 0 && device.ReadPixels(out);
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) {
    if (device.IsNull()) {
        error = path + ": no screenshot from a headless run (nothing is drawn without a GL device)";
        return false;
    }
    FrameImage image;
    if (!CaptureFrame(image)) {
        error = path + ": no frame has been rendered yet";
        return false;
    }
    return Screenshot::WritePng(path, image, error);
}

}  // namespace engine
