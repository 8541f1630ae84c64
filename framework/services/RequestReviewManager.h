#pragma once
// The scene's review request: Request(), bound to an event in the scene (a win window's button),
// asks the RequestReviewService with this scene's minimum level.

#include "engine/scene/Component.h"

namespace Brindle {

class RequestReviewService;

class RequestReviewManager : public engine::Behaviour {
public:
    // The stored current level must be above this for a request to count.
    int minLevel = 3;
    // Fetched on creation.
    RequestReviewService* requestService = nullptr;

    // Does nothing before creation.
    void Request();

    void OnCreate() override;
};

}  // namespace Brindle
