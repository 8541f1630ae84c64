#include "framework/views/ProgressNoticeView.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"

namespace Brindle {

namespace {
// Process-wide like the store itself: once told, the player is not told again on every reload.
bool told = false;
}  // namespace

void ProgressNoticeView::OnCreate() {
    if (notice) notice->SetActive(false);
}

void ProgressNoticeView::OnFrame() {
    if (told || !notice || engine::KeyValueStore::Instance().SavesProgress()) return;
    told = true;
    notice->SetActive(true);
    engine::SceneObject* shown = notice;
    hideCall_ = engine::Tween::DelayedCall(showSeconds, [shown] {
        if (!shown->IsDestroyed()) shown->SetActive(false);
    });
    hideCall_.SetLink(*this);
}

}  // namespace Brindle
