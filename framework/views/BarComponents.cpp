/*
 * Describes the bar and multiplier views to the content registry, giving each type a name and
 * pairing member names with member pointers. The strings are the names content uses, so they must
 * stay the same when a C++ member is renamed.
 */
#include "framework/views/BarComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/views/DistanceProgressBarView.h"
#include "framework/views/FeverBarView.h"
#include "framework/views/Multipler.h"

namespace Brindle {

void RegisterBarComponents(engine::ComponentRegistry& registry) {
    // The values that Load() works out, such as distance and lastPosition, are left out because a
    // successful load overwrites them.
    registry.Register<DistanceProgressBarView>("DistanceProgressBarView")
        .Field("slider", &DistanceProgressBarView::slider)
        .Field("followObject", &DistanceProgressBarView::followObject)
        .Field("targetObject", &DistanceProgressBarView::targetObject)
        .Field("autoLoad", &DistanceProgressBarView::autoLoad)
        .Method("Load", &DistanceProgressBarView::Load);
    registry.Register<FeverBarView>("FeverBarView")
        .Field("bar", &FeverBarView::bar)
        .Field("barImage", &FeverBarView::barImage)
        .Field("specialModeColor", &FeverBarView::specialModeColor)
        .Method("SetValue", &FeverBarView::SetValue)
        .Method("ActiveSpecialMode", &FeverBarView::ActiveSpecialMode)
        .Method("DeactiveSpecialMode", &FeverBarView::DeactiveSpecialMode);
    // The type sits in the nested StackDraw namespace but is registered under its bare name, which
    // must therefore stay unique in the registry.
    registry.Register<StackDraw::Multipler>("Multipler")
        .Field("multipler", &StackDraw::Multipler::multipler)
        .Field("multiplierText", &StackDraw::Multipler::multiplierText)
        .Field("winOnTouch", &StackDraw::Multipler::winOnTouch);
}

}  // namespace Brindle
