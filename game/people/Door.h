#pragma once
// A door of one detection area. Its 3D label shows "<infected in the area>/<minToOpen>"; it
// opens (onOpen, once) as soon as the area has counted minToOpen infections, and gives up for
// good (onDontOpen, once) if the area reports the end of its fart with fewer. After giving up
// it stays closed even if particles still in flight infect more people there; after opening
// its label stops changing. Events of other areas never touch it. With minToOpen 0 it opens at
// the first infection counted in its area and never gives up.
//
// Listens from creation to destruction to FartDetectionArea::OnInfectionDetected and
// OnFartDetected; what opening looks like (animation, colliders, sounds) is bound in the scene.

#include "engine/render/TextMesh.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/people/FartDetectionArea.h"

namespace Brindle::Puffgrove {

class Door : public engine::Behaviour {
public:
    // Set in the scene.
    int minToOpen = 0;  // infected people needed in fartArea
    engine::TextMesh* textMesh = nullptr;
    FartDetectionArea* fartArea = nullptr;
    engine::BindableEvent<> onOpen;
    engine::BindableEvent<> onDontOpen;

    bool IsOpen() const { return isOpen_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Handler(FartDetectionArea* sender, FartDetectionArea::FartDetectionAreaInfectionData data);
    void FartHandler(FartDetectionArea* area);
    void Open();
    void UpdateText();

    bool isOpen_ = false;
};

}  // namespace Brindle::Puffgrove
