#include "engine/scene/System.h"

#include "engine/scene/Runtime.h"

namespace engine {

System::~System() {
    // A system that goes before its runtime must not be called by it afterwards.
    if (runtime_) runtime_->RemoveSystem(this);
}

}  // namespace engine
