#pragma once
// A factory with one process-wide instance of its concrete class:
//
//   class EnemyFactory : public GenericFactory<Enemy*, EnemyData, EnemyFactory> {
//   public:
//       Enemy* Build(EnemyData data) override;
//   };
//   Enemy* e = EnemyFactory::Create(data);
//
// TFactory derives from this class and is constructible without arguments; Instance() creates
// it on first use and keeps it for the process.

#include <type_traits>

#include "framework/core/IFactory.h"

namespace Brindle {

template <class TReturn, class TPayload, class TFactory>
class GenericFactory : public IFactory<TReturn, TPayload> {
public:
    static TFactory& Instance() {
        static_assert(std::is_base_of_v<GenericFactory, TFactory>, "TFactory derives from its GenericFactory");
        static TFactory instance;
        return instance;
    }

    static TReturn Create(TPayload payload) { return Instance().Build(payload); }
};

}  // namespace Brindle
