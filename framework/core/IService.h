#pragma once
// Marker base of every service. A service has a public constructor without arguments and is
// created only by the ServiceContainer, which owns it (see ServiceContainer.h).

namespace Brindle {

class IService {
public:
    virtual ~IService() = default;

protected:
    IService() = default;
    IService(const IService&) = default;
    IService& operator=(const IService&) = default;
};

}  // namespace Brindle
