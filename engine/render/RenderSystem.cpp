#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/ListRoom.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderer*>& Registered() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

ListRoom gRoom;

}  // namespace

void RenderSystem::Register(Renderer& r) {
    if (r.registryIndex_ >= 0) return;
    auto& list = Registered();
    r.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    if (r.registryIndex_ < 0) return;
    auto& list = Registered();
    // Swap-remove keeps unregistering O(1); draw order does not matter (the device sorts).
    Renderer* last = list.back();
    list[static_cast<size_t>(r.registryIndex_)] = last;
    last->registryIndex_ = r.registryIndex_;
    list.pop_back();
    r.registryIndex_ = -1;
}

int RenderSystem::RegisteredCount() { return static_cast<int>(Registered().size()); }

void RenderSystem::KeepRoomFor(int loaded) { gRoom.Change(Registered(), loaded); }

RenderSystem::RenderSystem(RenderDevice& d) : device_(d) {
    Camera::SetScreenSize(device_.ScreenWidth(), device_.ScreenHeight());
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::Render(Scene&) {
    Camera::SetScreenSize(device_.ScreenWidth(), device_.ScreenHeight());
    Camera* main = Camera::Main();
    CameraView view = main ? main->View() : CameraView{};
    device_.BeginFrame(view);
    // Straight over the registry: a Draw only reads the scene, so it cannot enable or disable a
    // renderer, and a copy of thousands of pointers each frame would evict more than it saves.
    becameVisible_.clear();
    // The renderers are scattered over the heap and each draw waits on a handful of lines, so
    // the loop keeps the memory system busy ahead of itself: a renderer's own lines from
    // kFetchAhead draws ahead, what they point to (transform, filter) from half as far.
    constexpr size_t kFetchAhead = 8;
    const std::vector<Renderer*>& list = Registered();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(list[i + kFetchAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + kFetchAhead / 2 < n) list[i + kFetchAhead / 2]->PrefetchForDraw();
        Renderer* r = list[i];
        bool visible = main && r->Draw(device_);
        // Written only on a change: thousands of renderers' lines then stay clean from frame to
        // frame, and none has to be written back to memory.
        if (visible != r->visible_) {
            if (visible) becameVisible_.push_back(r);
            r->visible_ = visible;
        }
    }
    // An overlay may add or remove overlays while it draws.
    overlayScratch_ = overlays_;
    for (RenderOverlay* o : overlayScratch_) o->DrawOverlay(device_);
    device_.EndFrame();
    ++framesRendered_;
    // Outside the frame: a handler may create, destroy or move anything.
    for (Renderer* r : becameVisible_) {
        if (r->IsDestroyed()) continue;
        SceneObject& object = r->Object();
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (!c->IsDestroyed()) c->OnBecameVisible();
        }
    }
}

bool RenderSystem::CaptureFrame(FrameImage& out) {
    if (device_.IsNull()) return false;
    return framesRendered_ > 0 && device_.ReadPixels(out);
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) {
    if (device_.IsNull()) {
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
