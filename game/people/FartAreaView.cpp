/*
 * Collects the level's areas and their renderers once, then polls them every frame. LookOf works
 * out an area's state, and Show swaps materials only when that state differs from the one last
 * shown; the label is cached in the same way. Areas and renderers are plain pointers to objects
 * that may be destroyed first, hence the IsDestroyed checks before they are used.
 */
#include "game/people/FartAreaView.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/views/TextFormat.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/people/FartDetectionArea.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void FartAreaView::OnCreate() { LevelCreator::OnLevelCreated.Add(this, &FartAreaView::OnLevelCreatedHandler); }

void FartAreaView::OnDestroy() { LevelCreator::OnLevelCreated.Remove(this, &FartAreaView::OnLevelCreatedHandler); }

void FartAreaView::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    // Unlinked at the first event, since another level would append its areas to the ones already
    // listed.
    LevelCreator::OnLevelCreated.Remove(this, &FartAreaView::OnLevelCreatedHandler);
    engine::SceneObject* root = level ? level->LevelGameObject() : nullptr;
    if (!root) return;
    for (FartDetectionArea* a : root->GetComponentsInChildren<FartDetectionArea>(false)) {
        Area entry{a, {}};
        // Inactive renderers are taken too, so a part switched on later already follows the area's
        // state. The material is recorded before Show ever replaces it, which is what lets Idle
        // restore it.
        for (engine::Renderer* r : a->Object().GetComponentsInChildren<engine::Renderer>(true))
            entry.parts.push_back({r, r->GetMaterial()});
        areas_.push_back(std::move(entry));
    }
    ShowRemaining();
}

FartAreaView::Look FartAreaView::LookOf(const FartDetectionArea& area) const {
    // Tested first, so an armed area stays Done after the player leaves or is disabled.
    if (area.Armed()) return Look::Done;
    if (!player || !player->IsActiveAndEnabled() || !area.IsInside(player->GetTransform())) return Look::Idle;
    if (player->IsFarting()) return Look::Inside;  // this fart started elsewhere: it does not count here
    return player->CurrentGasCharge() >= minGasCharge ? Look::Ready : Look::Inside;
}

// A destroyed area is no longer left to do but still counts in Total(): of three areas with one
// destroyed and one armed, this returns 1.
int FartAreaView::Remaining() const {
    int left = 0;
    for (const Area& a : areas_)
        if (!a.area->IsDestroyed() && !a.area->Armed()) ++left;
    return left;
}

void FartAreaView::OnFrame() {
    for (Area& a : areas_) {
        if (a.area->IsDestroyed()) continue;
        Look look = LookOf(*a.area);
        if (look != a.shown) Show(a, look);
    }
    ShowRemaining();
}

void FartAreaView::Show(Area& area, Look look) {
    area.shown = look;
    // Stays null for Idle and for a state with no material to fall back on; each part then gets
    // its own loaded material.
    engine::Material* m = nullptr;
    // A state without its own material looks like the calmer one before it.
    if (look == Look::Done) m = doneMaterial ? doneMaterial : (readyMaterial ? readyMaterial : insideMaterial);
    if (look == Look::Ready) m = readyMaterial ? readyMaterial : insideMaterial;
    if (look == Look::Inside) m = insideMaterial;
    for (Part& p : area.parts) {
        if (p.renderer->IsDestroyed()) continue;
        p.renderer->SetMaterial(m ? m : p.loaded);
    }
}

void FartAreaView::ShowRemaining() {
    int left = Remaining();
    // shownRemaining_ starts at -1, a count that never occurs, so the first call writes the label
    // even with no areas.
    if (!remainingText || left == shownRemaining_) return;
    shownRemaining_ = left;
    remainingText->SetText(left == 0 && Total() > 0 ? allDoneText : FormatNumbers(remainingFormat, {left, Total()}));
}

}  // namespace Brindle::Puffgrove
