#pragma once
// A loader that finishes later: poll IsDone(), or wait on LoadAsync(), or run LoadCoroutine()
// as a routine; Data() is meaningful once IsDone() is true.

#include <future>

#include "engine/time/Routine.h"

namespace Brindle {

template <class T>
class ILoaderAsync {
public:
    virtual ~ILoaderAsync() = default;
    virtual bool IsDone() const = 0;
    virtual T Data() const = 0;
    virtual std::future<T> LoadAsync() = 0;
    virtual engine::Routine LoadCoroutine() = 0;
};

}  // namespace Brindle
