#include "framework/core/ServiceContainer.h"

#include <algorithm>

namespace Brindle {

ServiceContainer& ServiceContainer::Instance() {
    static ServiceContainer* instance = new ServiceContainer();
    return *instance;
}

ServiceContainer::ServiceContainer() {
    engine::Runtime::sceneUnloaded.Add(this, &ServiceContainer::OnSceneUnloaded);
}

void ServiceContainer::OnSceneUnloaded(const std::string&) {
    Release();
}

void ServiceContainer::Release() {
    sceneObjects_.clear();
    // Emptied before the services die, so a destructor that asks for a section service gets a
    // fresh one instead of a half-destroyed entry.
    Store dropped = std::move(servicesSection_);
    servicesSection_.clear();
    dropped.clear();
}

void ServiceContainer::Relaunch() {
    Release();
    // Emptied before the services die, as in Release.
    Store singles = std::move(services_);
    services_.clear();
    auto instances = std::move(resolvedInstances_);
    resolvedInstances_.clear();
    instances.clear();
    singles.clear();
}

ServiceContainer::ConstructionScope::ConstructionScope(ServiceContainer& container, engine::TypeId type,
                                                       const std::string& name)
    : container_(container) {
    auto& list = container_.constructing_;
    if (std::find(list.begin(), list.end(), type) != list.end())
        throw std::logic_error(name + " requests itself from its own constructor");
    list.push_back(type);
}

ServiceContainer::ConstructionScope::~ConstructionScope() {
    container_.constructing_.pop_back();
}

}  // namespace Brindle
