#pragma once
// Something drawn in screen space on top of the 3D scene every frame (the interface canvas).
// Added to the RenderSystem; it must remove itself before it goes away.

namespace engine {

class RenderDevice;

class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    // Called once per rendered frame, after every 3D renderer was drawn, inside the frame.
    virtual void DrawOverlay(RenderDevice& device) = 0;
};

}  // namespace engine
