#include "framework/FrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Brindle
