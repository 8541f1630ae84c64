#pragma once
// An animation state named once and hashed once, so per-frame callers play it by hash.

#include <memory>
#include <string>

namespace Brindle {

class IAnimatorState {
public:
    virtual ~IAnimatorState() = default;
    virtual const std::string& Name() const = 0;
    // The animator's hash of Name().
    virtual int State() const = 0;
};

using AnimatorStateRef = std::shared_ptr<const IAnimatorState>;

}  // namespace Brindle
