#pragma once
// The process-wide locator: creates and owns services (IService) by type with a lifetime, and
// finds scene managers by type in the loaded scene, caching them until the scene is unloaded.
//
// Services (T derives from IService and has a public constructor without arguments):
//   GetSingle<T>()           one T for the process, created on first request, never freed
//                            before exit.
//   GetSingleBySection<T>()  one T until the next scene unload; the container frees it then,
//                            after the scene's objects are gone. Hold it only from behaviours of
//                            the scene it was fetched in (they die first), never from a
//                            process-wide object.
//   GetInstance<T>()         a new T on every call, owned by the caller; the container keeps
//                            nothing.
//   Resolve<T>() / static GetService<T>()
//                            dispatches on the lifetime that T declares (ServiceAttribute.h):
//                            SINGLE -> GetSingle, INSTANCE -> a new T, any other -> section.
//                            An INSTANCE made through Resolve is kept by the container for the
//                            process, since a reference is handed out; use GetInstance to own one.
//                            A type without a declared lifetime throws std::runtime_error
//                            "<full name> do not implements ServiceAttribute", every time, and
//                            leaves nothing behind.
//   The three stores are independent: GetSingle<X> and GetSingleBySection<X> are two objects.
//   A service constructor may request other services (they are created first) but not its own
//   type: that throws std::logic_error naming the type instead of recursing without end.
//
// Scene lookup:
//   GetFromScene<T>()        the first behaviour of type T on an active object of the active
//                            scene, or null. The answer, a miss included, is kept until the
//                            scene is unloaded, so a manager created later in the same scene is
//                            not seen, and one destroyed since is still returned (its memory
//                            lives until the unload; test IsDestroyed() where that matters).
//                            Without a runtime or a scene it returns null and remembers nothing.
// The scene cache and the section store are emptied on engine::Runtime::sceneUnloaded, which the
// runtime raises after the old scene's objects are freed and before the next scene is created, so
// no cached pointer outlives its object.
//
// Main thread only. The container is created on first use and never destroyed, so services stay
// valid during exit-time teardown of other process-wide objects.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeId.h"
#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"
#include "framework/core/ServiceType.h"

namespace Brindle {

class ServiceContainer {
public:
    static ServiceContainer& Instance();

    template <class T>
    static T& GetService() {
        return Instance().Resolve<T>();
    }

    template <class T> T& Resolve();
    template <class T> T& GetSingle() { return GetStored<T>(services_); }
    template <class T> T& GetSingleBySection() { return GetStored<T>(servicesSection_); }
    template <class T> std::unique_ptr<T> GetInstance();
    template <class T> T* GetFromScene();

    // Frees every service the container holds, process ones included, and forgets the scene
    // lookups, so the next request makes a new one: the next launch of the app. For hosts that run
    // several launches in one process (tests, benches); only while no scene is loaded and nothing
    // holds a service.
    void Relaunch();

    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

private:
    using Store = std::unordered_map<engine::TypeId, std::unique_ptr<IService>>;

    // Marks a type as being constructed for the duration of its constructor.
    class ConstructionScope {
    public:
        ConstructionScope(ServiceContainer& container, engine::TypeId type, const std::string& name);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        ServiceContainer& container_;
    };

    ServiceContainer();

    template <class T> static void CheckServiceType();
    template <class T> std::unique_ptr<T> Create();
    template <class T> T& GetStored(Store& store);
    void OnSceneUnloaded(const std::string& sceneName);
    void Release();

    std::unordered_map<engine::TypeId, engine::Component*> sceneObjects_;
    Store services_;
    Store servicesSection_;
    std::unordered_map<engine::TypeId, ServiceType> servicesTypes_;
    std::vector<std::unique_ptr<IService>> resolvedInstances_;
    std::vector<engine::TypeId> constructing_;
};

template <class T>
void ServiceContainer::CheckServiceType() {
    static_assert(std::is_base_of_v<IService, T>, "a service type derives from Brindle::IService");
    static_assert(std::is_default_constructible_v<T>, "a service type has a public constructor without arguments");
}

template <class T>
std::unique_ptr<T> ServiceContainer::Create() {
    CheckServiceType<T>();
    ConstructionScope scope(*this, engine::TypeIdOf<T>(), ServiceNameOf<T>());
    return std::make_unique<T>();
}

template <class T>
T& ServiceContainer::GetStored(Store& store) {
    CheckServiceType<T>();
    engine::TypeId id = engine::TypeIdOf<T>();
    if (auto it = store.find(id); it != store.end()) return static_cast<T&>(*it->second);
    // The constructor may add other services to this store, so look the slot up only afterwards.
    std::unique_ptr<T> made = Create<T>();
    T& ref = *made;
    store.emplace(id, std::move(made));
    return ref;
}

template <class T>
std::unique_ptr<T> ServiceContainer::GetInstance() {
    return Create<T>();
}

template <class T>
T& ServiceContainer::Resolve() {
    engine::TypeId id = engine::TypeIdOf<T>();
    ServiceType kind = ServiceType::SECTION;
    if (auto it = servicesTypes_.find(id); it != servicesTypes_.end()) {
        kind = it->second;
    } else {
        if constexpr (HasServiceAttribute<T>) {
            kind = ServiceAttribute(T::kServiceAttribute).serviceType;
            servicesTypes_.emplace(id, kind);
        } else {
            throw std::runtime_error(ServiceNameOf<T>() + " do not implements ServiceAttribute");
        }
    }
    switch (kind) {
        case ServiceType::SINGLE:
            return GetSingle<T>();
        case ServiceType::INSTANCE: {
            std::unique_ptr<T> made = Create<T>();
            T& ref = *made;
            resolvedInstances_.push_back(std::move(made));
            return ref;
        }
        default:
            return GetSingleBySection<T>();
    }
}

template <class T>
T* ServiceContainer::GetFromScene() {
    static_assert(std::is_base_of_v<engine::Component, T>, "GetFromScene finds scene behaviours");
    engine::TypeId id = engine::TypeIdOf<T>();
    if (auto it = sceneObjects_.find(id); it != sceneObjects_.end()) return static_cast<T*>(it->second);
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime || !runtime->HasScene()) return nullptr;
    T* found = runtime->ActiveScene().FindObjectOfType<T>();
    sceneObjects_.emplace(id, found);
    return found;
}

}  // namespace Brindle
