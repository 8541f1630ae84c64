#pragma once
// Draws the scene each frame (step 6): every enabled renderer on an active object, seen through
// the main camera, then the overlays, on whichever device it was given (the GL one, or the null
// one headless; visibility notifications are the same with both). Then, outside the frame,
// OnBecameVisible goes to the objects whose renderers came into view.
//
// One render system at a time; renderers register with it when enabled.

#include "engine/render/FrameImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderOverlay.h"
#include "engine/scene/System.h"

#include <string>
#include <vector>

namespace engine {

class Renderer;

class RenderSystem : public System {
public:
    explicit RenderSystem(RenderDevice& device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderDevice& Device() { return device_; }

    void Render(Scene& scene) override;
    int FramesRendered() const { return framesRendered_; }

    // Writes the last rendered frame as PNG. False with a message naming the file when nothing
    // was rendered yet, the device keeps no frames (the null one) or the file cannot be written.
    bool WriteScreenshot(const std::string& path, std::string& error);
    // The last rendered frame, as WriteScreenshot would write it.
    bool CaptureFrame(FrameImage& out);

    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);

    // Renderer bookkeeping, called from Renderer::OnEnable / OnDisable.
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    static int RegisteredCount();
    // Renderers loaded (`loaded` more, or fewer) that may register: the registry keeps room for
    // them all, so enabling one mid-game grows no list. Called from Renderer::OnLoad and its end.
    static void KeepRoomFor(int loaded);

private:
    RenderDevice& device_;
    std::vector<RenderOverlay*> overlays_;
    std::vector<RenderOverlay*> overlayScratch_;
    std::vector<Renderer*> becameVisible_;
    int framesRendered_ = 0;
};

}  // namespace engine
