/*
 * Passes a reload request to the current runtime and does nothing when there is none.
 */
#include "framework/core/SceneLoader.h"

#include "engine/scene/Runtime.h"

namespace Brindle {

void SceneLoader::Reload() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestReload();
}

}  // namespace Brindle
