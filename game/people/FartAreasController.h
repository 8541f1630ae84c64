#pragma once
// Waits until every detection area of the level has reported its fart, then raises
// OnFartInAllAreas once.
//
// Each level-created event sets `areas` to the number of FartDetectionArea components on the
// level's root and its active descendants. Every OnFartDetected counts one report, from
// whichever area it comes; the report that brings the count from 1 to 0 raises the event. A
// level without areas starts at 0, so no report ever raises it.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class FartDetectionArea;

class FartAreasController : public engine::Behaviour {
public:
    static inline engine::Event<> OnFartInAllAreas;

    // Run time: areas still to report.
    int areas = 0;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    void FartDetectionAreaHandler(FartDetectionArea* area);
};

}  // namespace Brindle::Puffgrove
