#pragma once
// Picks a quality level for the device once per process, on the creation of the first
// QualityHelper: 512 MB of graphics memory or less selects level 0, less than 1024 MB selects
// level 1, more leaves the level alone. Later instances, in this scene or after reloads, do
// nothing, even when the first one changed nothing.

#include "engine/scene/Component.h"

namespace Brindle {

class QualityHelper : public engine::Behaviour {
public:
    static inline bool QualitySetted = false;

    void OnCreate() override;
};

}  // namespace Brindle
