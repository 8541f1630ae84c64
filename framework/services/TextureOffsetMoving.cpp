/*
 * Advances the stored offset even while no material is set; at velocity 0.5, two seconds add 1.
 */
#include "framework/services/TextureOffsetMoving.h"

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace Brindle {

void TextureOffsetMoving::OnFrame() {
    offset += engine::Vec2{velocity * engine::Time::DeltaTime(), 0};
    if (material) material->SetTextureOffset(engine::Material::kMainTex, offset);
}

}  // namespace Brindle
