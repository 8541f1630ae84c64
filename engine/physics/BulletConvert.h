#pragma once
// Conversions between the engine's math values and Bullet's. Include only from .cpp files.

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsCollider.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Every collision object in the world carries its record as the user pointer.
inline PhysicsCollider* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsCollider*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
