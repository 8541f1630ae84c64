/*
 * Describes each look and touch helper to the content registry: a type name, then the members that
 * content can reach, each as a string paired with a member pointer. Content knows only the
 * strings, so a C++ member can be renamed freely while its string has to stay. Members left out
 * here cannot be set through these registrations.
 */
#include "framework/services/VisualComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ColorScheme.h"
#include "framework/services/ColorThemeManager.h"
#include "framework/services/OnTouchAction.h"
#include "framework/services/OutlinedLine.h"
#include "framework/services/TextureOffsetMoving.h"
#include "framework/services/UICursor.h"

namespace Brindle {

void RegisterVisualComponents(engine::ComponentRegistry& registry) {
    registry.Register<ColorThemeManager>("ColorThemeManager")
        .Field("camera", &ColorThemeManager::camera)
        .Field("primaries", &ColorThemeManager::primaries)
        .Field("secundaries", &ColorThemeManager::secundaries)
        .Field("schemes", &ColorThemeManager::schemes)
        .Field("testScheme", &ColorThemeManager::testScheme)
        .Field("enableFog", &ColorThemeManager::enableFog)
        .Field("fogDensity", &ColorThemeManager::fogDensity);
    // Two methods are registered beside the fields, so they too can be reached by name.
    registry.Register<OutlinedLine>("OutlinedLine")
        .Field("line", &OutlinedLine::line)
        .Field("outline", &OutlinedLine::outline)
        .Method("Reset", &OutlinedLine::Reset)
        .Method("SetPosition", &OutlinedLine::SetPosition);
    // The running offset is registered as well, which lets a scroll begin somewhere other than 0,
    // 0.
    registry.Register<TextureOffsetMoving>("TextureOffsetMoving")
        .Field("material", &TextureOffsetMoving::material)
        .Field("velocity", &TextureOffsetMoving::velocity)
        .Field("offset", &TextureOffsetMoving::offset);
    // _tranform is always the object's own transform, so content has nothing to set there.
    registry.Register<OnTouchAction>("OnTouchAction")
        .Field("action", &OnTouchAction::action)
        .Field("mainCamera", &OnTouchAction::mainCamera);
    // The two marker scales are compile-time constants shared by all cursors, so only the marker
    // itself is a field.
    registry.Register<UICursor>("UICursor").Field("cursor", &UICursor::cursor);
}

}  // namespace Brindle
