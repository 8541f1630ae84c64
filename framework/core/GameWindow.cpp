/*
 * Switches the panel's object before raising the event; nothing checks the current state, so a
 * repeated Show raises onShow again.
 */
#include "framework/core/GameWindow.h"

#include "engine/scene/SceneObject.h"

namespace Brindle {

void GameWindow::Show() {
    Object().SetActive(true);
    onShow.Invoke();
}

void GameWindow::Hide() {
    Object().SetActive(false);
    onHide.Invoke();
}

}  // namespace Brindle
