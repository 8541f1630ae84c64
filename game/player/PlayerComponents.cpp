/*
 * Describes the gas components to the content registry: for each type a name, the fields content
 * can fill, limits on some of them, methods that can be called by name, and components its object
 * must also have. The strings are separate from the C++ names: renaming a member leaves them
 * alone, while changing a string changes what content has to write. Run-time state such as the
 * current charge or the tweens is not registered.
 */
#include "game/player/PlayerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterMover.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Fart.h"
#include "game/player/FartBar.h"
#include "game/player/FartBarController.h"
#include "game/player/FartButton.h"
#include "game/player/FartButtonView.h"
#include "game/player/FartRangeController.h"
#include "game/player/Food.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<Fart>("Fart")
        .Field("fartLevels", &Fart::fartLevels)
        .Field("fartParticles", &Fart::fartParticles)
        .Field("shitParticles", &Fart::shitParticles)
        .Method("Farting", &Fart::Farting)
        .Method("StopFart", &Fart::StopFart)
        .Method("Shit", &Fart::Shit);
    registry.Register<FartRangeController>("FartRangeController")
        .Field("ranges", &FartRangeController::ranges)
        .Field("dinamicArcMesh", &FartRangeController::dinamicArcMesh)
        .Method("Show", &FartRangeController::Show)
        .Method("Hide", &FartRangeController::Hide)
        .Method("SetLevel", &FartRangeController::SetLevel);
    // The limits match the arithmetic in Player: with capacity 5 and fartTime 2 a unit is 0.4
    // seconds, while a zero in either makes UnitTime 0 and leaves nothing to drain.
    // CharacterJoystickController is looked up on creation as well but not required, since Player
    // checks it for null before each use.
    registry.Register<Player>("Player")
        .Field("gasChargeCapacity", &Player::gasChargeCapacity, engine::AtLeast(1))
        .Field("fartTime", &Player::fartTime, engine::Above(0))
        .Field("stopFartDelay", &Player::stopFartDelay, engine::AtLeast(0))
        .Field("onEat", &Player::onEat)
        .Field("onStartFart", &Player::onStartFart)
        .Field("onStopFart", &Player::onStopFart)
        .Field("onShit", &Player::onShit)
        .Method("StartFart", &Player::StartFart)
        .Method("StopFart", &Player::StopFart)
        .Method("Fall", &Player::Fall)
        .Method("StopAllTween", &Player::StopAllTween)
        .Requires<Fart>()
        .Requires<FartRangeController>()
        .Requires<CharacterMover>();
    // AddGas caps the charge only from above, so a negative value would lower it, even past zero;
    // the limit of 0 rules that out for this type.
    registry.Register<Food>("Food")
        .Field("value", &Food::value, engine::AtLeast(0))
        .Field("onEat", &Food::onEat)
        .Method("Eat", &Food::Eat);
    registry.Register<FartBar>("FartBar")
        .Field("slider", &FartBar::slider)
        .Field("sliderForeground", &FartBar::sliderForeground)
        .Field("gradient", &FartBar::gradient)
        .Field("onOverFart", &FartBar::onOverFart)
        .Field("onGrow", &FartBar::onGrow)
        .Field("growEvents", &FartBar::growEvents)
        .Field("fartEvents", &FartBar::fartEvents)
        .Method("SetValue", &FartBar::SetValue)
        .Method("UpdateColor", &FartBar::UpdateColor);
    registry.Register<FartBarController>("FartBarController").Field("fartBar", &FartBarController::fartBar);
    // Player::StartFart does not look at the charge, so the minimum of 1 here is what keeps an
    // empty player from being a valid setting.
    registry.Register<FartButton>("FartButton")
        .Field("minGasCharge", &FartButton::minGasCharge, engine::AtLeast(1))
        .Field("onStartFartRequest", &FartButton::onStartFartRequest)
        .Field("onStopFartRequest", &FartButton::onStopFartRequest)
        .Requires<engine::Button>();
    registry.Register<FartButtonView>("FartButtonView")
        .Field("fartButton", &FartButtonView::fartButton)
        .Field("player", &FartButtonView::player)
        .Field("caption", &FartButtonView::caption)
        .Field("readyText", &FartButtonView::readyText)
        .Field("needFormat", &FartButtonView::needFormat);
}

}  // namespace Brindle::Puffgrove
