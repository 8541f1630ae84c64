#pragma once
// Base of the components that draw something: meshes, lines, 3D text (and, from other
// modules, particles). While enabled on an active object it is drawn by the RenderSystem every
// frame; the first frame it is inside the camera's view after not being so, every component of
// its object gets OnBecameVisible (after the frame is drawn, never in the middle of it).

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Renderer : public Component {
public:
    // The shared material asset (content field "material"); null draws with a plain grey.
    Material* material = nullptr;

    Material* GetMaterial() const { return material; }
    void SetMaterial(Material* m) { material = m; }
    // A material made in code, kept alive by this renderer (and any clones of it).
    void SetMaterial(std::shared_ptr<Material> m);

    // Whether it was inside the camera's view in the last rendered frame.
    bool IsVisible() const { return visible_; }

    // Draws into the current frame; returns whether it was inside the view. Called by the
    // render system only.
    virtual bool Draw(RenderDevice& device) = 0;
    // Called by the render system a few renderers before this one's Draw, with this object's own
    // lines already on their way: starts fetching what Draw goes on to read (its transform, and
    // what a type adds). Reads nothing that may have gone: a hint only.
    virtual void PrefetchForDraw() const;

    void OnLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

protected:
    Renderer() = default;
    // A material made in code is shared with the clone, which keeps it alive as the original
    // does; a type that does not register "material" still draws with the original's.
    void OnClone(const Component& original) override;
    // The material to draw with: the assigned one or the default grey.
    const Material& DrawMaterial() const;

private:
    friend class RenderSystem;
    std::shared_ptr<Material> ownedMaterial_;
    bool visible_ = false;
    int registryIndex_ = -1;
    bool roomKept_ = false;  // counted in the render system's room
};

}  // namespace engine
