#include "engine/scene/System.h"

#include "engine/scene/Runtime.h"

namespace engine {

System::~System() {
    // A system that goes before the runtime must not be called by it afterwards.
    if (Runtime* r = Runtime::Current()) r->RemoveSystem(this);
}

}  // namespace engine
