/*
 * Hands each cue to the Haptics service, which is resolved anew per call, so the component keeps
 * no pointer to it.
 */
#include "framework/services/HapticsManager.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/Haptics.h"

namespace Brindle {

// The type is qualified because inside this class plain Haptics names the method.
Brindle::Haptics& HapticsManager::Haptics() const { return ServiceContainer::Instance().Resolve<Brindle::Haptics>(); }

void HapticsManager::Light() { Haptics().Light(); }

void HapticsManager::Medium() { Haptics().Medium(); }

void HapticsManager::Heavy() { Haptics().Heavy(); }

void HapticsManager::Success() { Haptics().Success(); }

void HapticsManager::Failure() { Haptics().Failure(); }

}  // namespace Brindle
