/*
 * Reparents the object at creation; the true argument keeps its world position.
 */
#include "framework/core/ParentOnRuntime.h"

#include "engine/scene/Transform.h"

namespace Brindle {

void ParentOnRuntime::OnCreate() {
    GetTransform().SetParent(parent, true);
}

}  // namespace Brindle
