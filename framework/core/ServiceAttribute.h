#pragma once
// How a service type declares its lifetime and its full name, read by ServiceContainer::Resolve:
//
//   class LevelService : public IService {
//   public:
//       static constexpr const char* kServiceName = "Brindle.LevelService";
//       static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};
//       ...
//   };
//
// Both members are optional. Without kServiceAttribute the type can still be fetched with
// GetSingle, GetSingleBySection and GetInstance, but Resolve (and GetService) fail with
// "<full name> do not implements ServiceAttribute". The full name is the dotted, namespace-
// qualified name; a type that does not declare kServiceName gets its C++ name with "::" turned
// into "." ("Brindle::Puffgrove::X" -> "Brindle.Puffgrove.X"). Static members are inherited, so
// a service derived from an attributed one shares its lifetime; a derived service must declare its
// own kServiceName if it inherits one, or messages would name its base.

#include <concepts>
#include <string>
#include <typeinfo>

#include "framework/core/ServiceType.h"

namespace Brindle {

struct ServiceAttribute {
    explicit constexpr ServiceAttribute(ServiceType serviceType) : serviceType(serviceType) {}
    ServiceType serviceType;
};

template <class T>
concept HasServiceAttribute = requires {
    { T::kServiceAttribute } -> std::convertible_to<ServiceAttribute>;
};

// "Brindle::Puffgrove::X" for typeid(Brindle::Puffgrove::X), as "Brindle.Puffgrove.X".
std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string ServiceNameOf() {
    if constexpr (requires { { T::kServiceName } -> std::convertible_to<const char*>; })
        return T::kServiceName;
    else
        return DottedTypeName(typeid(T));
}

}  // namespace Brindle
