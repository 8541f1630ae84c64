/*
 * Polls the watcher every frame but acts only when its answer differs from showing_, so a player
 * who stays in sight raises onSpotted once, and again only after having been lost.
 */
#include "game/people/WatcherAlert.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/people/Watcher.h"

namespace Brindle::Puffgrove {

void WatcherAlert::OnStart() {
    if (!watcher) watcher = GetComponent<Watcher>();
    // Must be read before the first Show, which may replace it.
    if (cone) calmMaterial_ = cone->GetMaterial();
    if (mark) mark->SetActive(false);
}

void WatcherAlert::OnFrame() {
    if (!watcher || !watcher->IsActiveAndEnabled()) return;
    bool sees = watcher->SeesPlayer();
    if (sees == showing_) return;
    Show(sees);
    if (sees) onSpotted.Invoke();
}

void WatcherAlert::Show(bool on) {
    showing_ = on;
    if (cone && alertMaterial) cone->SetMaterial(on ? alertMaterial : calmMaterial_);
    if (mark) mark->SetActive(on);
}

}  // namespace Brindle::Puffgrove
