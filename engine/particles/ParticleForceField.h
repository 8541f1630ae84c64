#pragma once
// A volume that pushes the particles inside it: a constant acceleration along the field's own
// axes (directionX/Y/Z, units per second squared) plus a pull toward its centre (gravity; a
// negative value pushes out). It acts on every particle system with external forces on, while
// the field is enabled on an active object: gameplay switches it by enabling it.
//
// The field's world pose and scale are read once per frame, when the simulation starts.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceFieldShape : uint8_t { SPHERE, BOX };

class ParticleForceField : public Component {
public:
    ForceFieldShape shape = ForceFieldShape::SPHERE;
    float radius = 1;       // sphere, before the object's scale
    Vec3 size{1, 1, 1};     // box, before the object's scale
    float directionX = 0;
    float directionY = 0;
    float directionZ = 0;
    float gravity = 0;

    // Takes the field's current world pose for the AccelerationAt calls that follow.
    void Prepare();
    bool Contains(Vec3 worldPoint) const;
    // Zero outside the field.
    Vec3 AccelerationAt(Vec3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vec3 center_;
    Quat rotation_;
    Vec3 halfExtents_;   // box, world units along the field's axes
    float worldRadius_ = 0;
    Vec3 push_;          // the direction part, in world space
};

}  // namespace engine
