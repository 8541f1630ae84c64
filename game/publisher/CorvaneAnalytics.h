#pragma once
// Level progress for the publisher's services kit. Each operation does nothing in a build without
// the kit's core object.

#include "framework/core/IService.h"

namespace Brindle::Puffgrove {

class CorvaneAnalytics : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.Puffgrove.CorvaneAnalytics";

    // Overrides the kit's level number with `level`, then starts a stage.
    void LevelStart(int level);
    void LevelStart();
    // Completes the stage with the kit's defaults: level size 1, score -1.
    void LevelCompleted();
    // Fails the stage with the kit's default score -1.
    void LevelFail();
};

}  // namespace Brindle::Puffgrove
