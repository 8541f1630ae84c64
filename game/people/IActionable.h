#pragma once
// One item of a step bar, driven only through these two operations; how it looks when it
// becomes active is bound in the scene.

namespace Brindle::Puffgrove {

class IActionable {
public:
    virtual ~IActionable() = default;
    virtual bool IsActive() const = 0;
    virtual void Active() = 0;
};

}  // namespace Brindle::Puffgrove
