/*
 * Fetches the shared service on creation and passes it this scene's minLevel on request; the null
 * check covers a call before OnCreate.
 */
#include "framework/services/RequestReviewManager.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/RequestReviewService.h"

namespace Brindle {

void RequestReviewManager::OnCreate() { requestService = &ServiceContainer::Instance().GetSingle<RequestReviewService>(); }

void RequestReviewManager::Request() {
    if (requestService) requestService->RequestReview(minLevel);
}

}  // namespace Brindle
