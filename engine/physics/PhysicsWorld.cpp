/*
 * Wraps a Bullet dynamics world in collider records and keeps a grid of their bounds beside it, so
 * a change of pose or shape has to reach the record, the Bullet body and the grid together. A step
 * applies queued moves, tests triggers exactly, lets Bullet move the bodies, and compares the
 * touching pairs with the previous step's to produce events. Single rays walk Bullet's broadphase,
 * while fans and overlap queries walk the grid. Destroyed colliders stay allocated through one
 * more step, because its events may still point to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/RayIntersection.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Bullet's boxes shrink by their margin; below this a box is treated as this thin.
constexpr float kMinDimension = 1e-4f;

// The layer must lie in 0 to 31, since a wider shift is undefined; CreateCollider and SetLayer
// clamp to that range. Mask 5 (binary 101) holds layers 0 and 2.
bool InLayers(uint32_t mask, int layer) { return ((mask >> layer) & 1u) != 0; }

// Ids rise as colliders are created, so the older collider of a pair comes first whichever way
// round the pair was found.
bool PairOrder(const PhysicsCollider* a, const PhysicsCollider* b) { return a->Id() < b->Id(); }


// Clips the ray [0, maxLength] to an axis-aligned box; false when it misses the box.
bool ClipToBox(Vec3 origin, Vec3 dir, float maxLength, const btVector3& min, const btVector3& max, float& tEnd) {
    // Each axis narrows the stretch [t0, t1] that lies inside the box. From x = -5 along +x with
    // bounds -10 to 10 and maxLength 100, the x axis gives -5 and 15: t0 stays 0 because the
    // origin is inside, and tEnd becomes 15.
    float t0 = 0, t1 = maxLength;
    for (int i = 0; i < 3; ++i) {
        float o = origin[i], d = dir[i];
        // A ray parallel to this axis never crosses its two planes, so it is decided by where the
        // origin lies, and the division below is avoided.
        if (std::fabs(d) < 1e-20f) {
            if (o < min[i] || o > max[i]) return false;
            continue;
        }
        float ta = (min[i] - o) / d, tb = (max[i] - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tEnd = t1;
    return true;
}

// Sizes come from the collider's world solid, with the scale already in them, so UpdateSolid has
// to run before this.
std::unique_ptr<btCollisionShape> MakeShape(const PhysicsCollider& c) {
    switch (c.Kind()) {
        case ShapeKind::BOX: {
            const Vec3& h = c.WorldBox().halfExtents;
            return std::make_unique<btBoxShape>(btVector3(std::max(h.x, kMinDimension), std::max(h.y, kMinDimension),
                                                          std::max(h.z, kMinDimension)));
        }
        case ShapeKind::SPHERE:
            return std::make_unique<btSphereShape>(std::max(c.WorldSphere().radius, kMinDimension));
        case ShapeKind::CAPSULE: {
            const Capsule& cap = c.WorldCapsule();
            float r = std::max(cap.radius, kMinDimension);
            // Bullet's capsule height leaves out the caps, so it takes the distance between the
            // end centres: a capsule 2 long with radius 0.5 gives 1.
            float segment = (cap.b - cap.a).Length();
            // A direction out of range falls to the nearest axis: -1 becomes x and 5 becomes z.
            switch (std::clamp(c.Shape().direction, 0, 2)) {
                case 0: return std::make_unique<btCapsuleShapeX>(r, segment);
                case 2: return std::make_unique<btCapsuleShapeZ>(r, segment);
                default: return std::make_unique<btCapsuleShape>(r, segment);
            }
        }
    }
    return nullptr;
}

// Every query's one admission rule: solid colliders on the mask's layers.
bool Admitted(const PhysicsCollider* c, uint32_t mask) {
    return c != nullptr && !c->IsTrigger() && InLayers(mask, c->Layer());
}

// Bullet's broadphase callbacks with the admission rule applied, handing each admitted record
// to `visit`, which returns false to stop the query. Bullet's tree walks ignore what process()
// returns, so a stopped query skips the rest itself.
template <class Visit>
class Admission {
public:
    Admission(uint32_t mask, Visit& visit) : mask_(mask), visit_(visit) {}
    bool operator()(const btBroadphaseProxy* proxy) {
        if (stopped_) return false;
        PhysicsCollider* c = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // A collider that fails the admission rule does not stop the query; that takes an admitted
        // one whose visit returns false.
        stopped_ = Admitted(c, mask_) && !visit_(*c);
        return !stopped_;
    }

private:
    uint32_t mask_;
    Visit& visit_;
    bool stopped_ = false;
};

template <class Visit>
class RayQuery : public btBroadphaseRayCallback {
public:
    RayQuery(Vec3 dir, float length, uint32_t mask, Visit& visit) : admit_(mask, visit) {
        btVector3 d = ToBullet(dir);
        // Bullet's tree walk reads these fields, so they must be set before rayTest. A zero
        // component gets a huge inverse instead of a division by zero: direction (0, -1, 0) gives
        // the inverse (large, -1, large) and the signs (0, 1, 0), which tell the walk which bound
        // of a box is met first.
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        // This length stays fixed while hits come in; a visitor that wants a tighter limit has to
        // keep its own, as Raycast does.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override { return admit_(proxy); }

private:
    Admission<Visit> admit_;
};

// A ray's answer from what it met (`c` null: nothing within `length`).
void FillHit(RaycastHit& out, Vec3 origin, Vec3 dir, float length, PhysicsCollider* c, const RayIntersection& r) {
    // Both branches set the whole record, so whatever the caller's entry held before is gone. A
    // miss still gets a usable end point at the full length.
    if (c == nullptr) {
        out = RaycastHit{};
        out.distance = length;
        out.point = origin + dir * length;
        return;
    }
    out.distance = r.distance;
    out.point = origin + dir * r.distance;
    out.normal = r.normal;
    out.physicsCollider = c;
    out.collider = c->Owner();
    out.object = c->Object();
}

}  // namespace

// Keeps pairs nobody will ever read (two static solids, layers that ignore each other,
// colliders of one object) out of the pair cache, and trigger pairs too: the world finds those
// itself with exact tests.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    // Bullet asks when bounds begin to overlap and then keeps the pair, so a later change to
    // anything PairWanted reads needs the collider removed and added again before the question is
    // put anew.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsCollider* a = RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsCollider* b = RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a != nullptr && b != nullptr && !a->IsTrigger() && !b->IsTrigger() && world_.PairWanted(*a, *b);
    }

private:
    const PhysicsWorld& world_;
};

// Bullet skips pairs of two sleeping objects; ours sleep only to spare their bounds the per-step
// refresh, so the decision is ours: refresh a pair when a body is involved or either side moved.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
        const PhysicsCollider* a = RecordOf(o0);
        const PhysicsCollider* b = RecordOf(o1);
        return a != nullptr && b != nullptr && world_.PairLive(*a, *b);
    }

private:
    const PhysicsWorld& world_;
};

struct PhysicsWorld::Bullet {
    explicit Bullet(const PhysicsWorld& owner)
        : filter(owner),
          dispatcher(&config, owner),
          world(&dispatcher, &broadphase, &solver, &config) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Bullet now refreshes the bounds of active objects alone, so a sleeping static collider
        // needs updateSingleAabb whenever it is moved.
        world.setForceUpdateAllAabbs(false);
    }

    // Declaration order matters: the dispatcher needs the finished config, and the world points to
    // the dispatcher, broadphase, solver and config. Members are destroyed in reverse, so the
    // world goes before the parts it uses.
    PairFilter filter;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

// The world hands itself out before its constructor has finished; the filter and dispatcher merely
// store the reference at this point.
PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>(*this)) {
    std::fill(std::begin(collisionMask_), std::end(collisionMask_), kAllLayers);
    bullet_->world.setGravity(ToBullet(gravity_));
    // A move touches at most one collider per slide.
    moveContacts_.reserve(CollideAndSlide::kMaxSlides);
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet holds raw pointers to the bodies the records own, so they are taken out while both
    // sides still exist. Retired records left Bullet when they were destroyed.
    for (auto& c : live_) RemoveFromBullet(*c);
}

// --- Colliders -----------------------------------------------------------------------------

PhysicsCollider* PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    std::unique_ptr<PhysicsCollider> c(new PhysicsCollider());
    c->id_ = nextId_++;
    c->shape_ = desc.shape;
    c->pose_ = desc.pose;
    c->layer_ = std::clamp(desc.layer, 0, kLayerCount - 1);
    c->isTrigger_ = desc.isTrigger;
    c->isCharacter_ = desc.isCharacter;
    c->owner_ = desc.owner;
    c->object_ = desc.object;
    c->group_ = desc.group ? desc.group : desc.object;
    c->inWorld_ = true;
    // The world solid comes first, because MakeShape sizes the Bullet shape from it and the grid
    // takes its bounds.
    c->UpdateSolid();
    c->btShape_ = MakeShape(*c);
    // The zero mass is provisional: AddToBullet sets mass and flags by body type. Without a motion
    // state, poses are written to and read from the body's own transform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c->btShape_.get());
    c->btBody_ = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its record. The record sits on the heap, so the pointer
    // holds while live_ grows or is reordered.
    c->btBody_->setUserPointer(c.get());
    ApplyBodyTransform(*c, true);
    AddToBullet(*c);
    MarkMoved(*c);
    c->gridSlot_ = grid_.Insert(c.get(), c->Bounds());
    c->liveIndex_ = live_.size();
    live_.push_back(std::move(c));
    // So that no frame's fan, however crowded, grows its candidate lists.
    fan_.Reserve(live_.size());
    return live_.back().get();
}

// A null or already destroyed collider is ignored, so a second call does no harm while the record
// is still allocated.
void PhysicsWorld::DestroyCollider(PhysicsCollider* c) {
    if (c == nullptr || !c->inWorld_) return;
    EndPairs(*c);
    RemoveFromBullet(*c);
    grid_.Remove(c->gridSlot_);
    c->gridSlot_ = -1;
    c->inWorld_ = false;
    c->hasMoveTarget_ = c->hasRotationTarget_ = false;
    // The last record fills the gap, which keeps removal cheap but changes the order of live_.
    // Destroying A in [A, B, C] gives [C, B], with C's index corrected to 0 and A moved to
    // retired_.
    size_t i = c->liveIndex_;
    assert(i < live_.size() && live_[i].get() == c);
    std::swap(live_[i], live_.back());
    live_[i]->liveIndex_ = i;
    retired_.push_back(std::move(live_.back()));
    live_.pop_back();
}

void PhysicsWorld::SetPose(PhysicsCollider* c, const Pose& pose) {
    if (c == nullptr || !c->inWorld_) return;
    c->pose_ = pose;
    // A changed solid needs a new Bullet shape. The body leaves the world for the swap, so pairs
    // and contacts cached for the old shape go with it, and AddToBullet works out the inertia of a
    // dynamic body afresh.
    if (c->UpdateSolid()) {
        RemoveFromBullet(*c);
        // Held until the function's block ends, so the body never points to a freed shape before
        // it gets the new one.
        std::unique_ptr<btCollisionShape> old = std::move(c->btShape_);
        c->btShape_ = MakeShape(*c);
        c->btBody_->setCollisionShape(c->btShape_.get());
        ApplyBodyTransform(*c, true);
        AddToBullet(*c);
    } else {
        ApplyBodyTransform(*c, true);
        // The same shape at a new place needs just its bounds refreshed, which Bullet would not do
        // for a sleeping static body.
        bullet_->world.updateSingleAabb(c->btBody_.get());
    }
    grid_.Move(c->gridSlot_, c->Bounds());
    MarkMoved(*c);
}

void PhysicsWorld::SetShape(PhysicsCollider* c, const ShapeDesc& shape) {
    if (c == nullptr || !c->inWorld_) return;
    c->shape_ = shape;
    c->solidSize_ = Vec3{-1, -1, -1};  // force the rebuild: the kind may have changed
    // Going through SetPose with the stored pose refreshes the Bullet shape, the grid entry and
    // the moved mark in one go.
    SetPose(c, c->pose_);
}

void PhysicsWorld::SetTrigger(PhysicsCollider* c, bool isTrigger) {
    if (c == nullptr || !c->inWorld_ || c->isTrigger_ == isTrigger) return;
    // A pair that changes kind ends here and may begin again as the other kind.
    EndPairs(*c);
    c->isTrigger_ = isTrigger;
    Readd(*c);
}

void PhysicsWorld::SetLayer(PhysicsCollider* c, int layer) {
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (c == nullptr || !c->inWorld_ || c->layer_ == layer) return;
    c->layer_ = layer;
    // Unlike SetTrigger, this does not end pairs at once: those still allowed and touching carry
    // on without new events, and the next step's comparison ends the rest.
    Readd(*c);
}

// --- Bodies ---------------------------------------------------------------------------------

void PhysicsWorld::SetBody(PhysicsCollider* c, BodyType type, float mass, bool useGravity) {
    if (c == nullptr || !c->inWorld_) return;
    // Bullet takes a mass of 0 to mean immovable, so a dynamic body needs a positive one. The
    // comparison below uses the raised value, so passing 0 again and again does not add the body
    // anew.
    mass = std::max(mass, 1e-6f);
    if (c->bodyType_ == type && c->mass_ == mass && c->useGravity_ == useGravity) return;
    RemoveFromBullet(*c);
    c->bodyType_ = type;
    c->mass_ = mass;
    c->useGravity_ = useGravity;
    // Otherwise the body would still have its old velocity if it later became dynamic again.
    if (type == BodyType::STATIC) {
        c->btBody_->setLinearVelocity(btVector3(0, 0, 0));
        c->btBody_->setAngularVelocity(btVector3(0, 0, 0));
    }
    AddToBullet(*c);
    MarkMoved(*c);
}

// For a kinematic body this is the velocity Bullet derived from its movement, not one set by a
// caller.
Vec3 PhysicsWorld::Velocity(const PhysicsCollider* c) const {
    if (c == nullptr || c->bodyType_ == BodyType::STATIC) return {};
    return FromBullet(c->btBody_->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(PhysicsCollider* c, Vec3 velocity) {
    if (c == nullptr || !c->inWorld_ || c->bodyType_ != BodyType::DYNAMIC) return;
    c->btBody_->setLinearVelocity(ToBullet(velocity));
}

void PhysicsWorld::AddForce(PhysicsCollider* c, Vec3 force, ForceMode mode) {
    if (c == nullptr || !c->inWorld_ || c->bodyType_ != BodyType::DYNAMIC) return;
    btRigidBody& body = *c->btBody_;
    // Central forces cause no spin. With a value of 10, mass 2 and a step of 0.02, the speed
    // changes by 0.1 for FORCE (10 / 2 * 0.02), 0.2 for ACCELERATION, 5 for IMPULSE and 10 for
    // VELOCITY_CHANGE. Multiplying by the mass cancels Bullet's later division by it.
    switch (mode) {
        case ForceMode::FORCE: body.applyCentralForce(ToBullet(force)); break;
        case ForceMode::ACCELERATION: body.applyCentralForce(ToBullet(force * c->mass_)); break;
        case ForceMode::IMPULSE: body.applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VELOCITY_CHANGE: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force)); break;
    }
}

void PhysicsWorld::MovePosition(PhysicsCollider* c, Vec3 position) {
    if (c == nullptr || !c->inWorld_ || c->bodyType_ == BodyType::STATIC) return;
    // Only stored here: the pose changes in the next Step, and a second call before then replaces
    // the first.
    c->hasMoveTarget_ = true;
    c->moveTarget_ = position;
}

void PhysicsWorld::MoveRotation(PhysicsCollider* c, Quat rotation) {
    if (c == nullptr || !c->inWorld_ || c->bodyType_ == BodyType::STATIC) return;
    c->hasRotationTarget_ = true;
    c->rotationTarget_ = rotation.Normalized();
}

// --- Layers and gravity ---------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // An unchanged setting stops here, which spares the colliders of both layers from being
    // removed and added again.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        // Both rows change so the matrix stays symmetric, which PairWanted relies on when it reads
        // one of them. Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    } else {
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    }
    // Pairs the matrix now forbids vanish from the next step's contacts (and end there);
    // pairs it now allows need the broadphase to look again.
    for (auto& c : live_) {
        if (c->layer_ == a || c->layer_ == b) Readd(*c);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !InLayers(collisionMask_[a], b);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? collisionMask_[layer] : 0u;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    // Bullet passes the new gravity on to the bodies already in its world, leaving out those
    // flagged to go without it.
    bullet_->world.setGravity(ToBullet(gravity));
}

// --- Bullet bookkeeping ---------------------------------------------------------------------

bool PhysicsWorld::PairWanted(const PhysicsCollider& a, const PhysicsCollider& b) const {
    // Two null groups do not count as the same group, so colliders without an object can still
    // meet.
    if (a.group_ != nullptr && a.group_ == b.group_) return false;
    if (!InLayers(collisionMask_[a.layer_], b.layer_)) return false;
    return a.isTrigger_ || b.isTrigger_ || a.bodyType_ != BodyType::STATIC || b.bodyType_ != BodyType::STATIC;
}

bool PhysicsWorld::PairLive(const PhysicsCollider& a, const PhysicsCollider& b) const {
    if (!PairWanted(a, b)) return false;
    return a.bodyType_ != BodyType::STATIC || b.bodyType_ != BodyType::STATIC || a.movedStep_ == step_ ||
           b.movedStep_ == step_;
}

void PhysicsWorld::AddToBullet(PhysicsCollider& c) {
    btRigidBody& body = *c.btBody_;
    // The body may have been of another type or kind before, so the old type and trigger flags are
    // cleared first and the other flags are kept.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // The bit pattern is what counts, so layer 31 turning the int negative is harmless. Pairs are
    // decided by the filter callback, which takes the place of Bullet's own test of these bits.
    int group = static_cast<int>(1u << c.layer_);
    int mask = static_cast<int>(collisionMask_[c.layer_]);
    btVector3 zero(0, 0, 0);
    switch (c.bodyType_) {
        case BodyType::STATIC:
            body.setMassProps(0.0f, zero);
            body.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            bullet_->world.addCollisionObject(&body, group, mask);
            // Asleep, Bullet leaves its bounds alone; SetPose refreshes them when it moves.
            body.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyType::KINEMATIC:
            // A zero mass makes Bullet set its static flag, so the collision flags must be written
            // after this to leave the body kinematic.
            body.setMassProps(0.0f, zero);
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Kept awake, so Bullet goes on refreshing its bounds and following its moves.
            body.forceActivationState(DISABLE_DEACTIVATION);
            bullet_->world.addRigidBody(&body, group, mask);
            break;
        case BodyType::DYNAMIC: {
            btVector3 inertia;
            // Inertia depends on shape and mass, so a change of either has to come back through
            // here.
            c.btShape_->calculateLocalInertia(c.mass_, inertia);
            body.setMassProps(c.mass_, inertia);
            body.updateInertiaTensor();
            body.setCollisionFlags(flags);
            if (c.useGravity_) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            }
            body.forceActivationState(DISABLE_DEACTIVATION);
            bullet_->world.addRigidBody(&body, group, mask);
            // The flag merely stops Bullet from assigning the world's gravity; the body would keep
            // what it had before, so that is cleared.
            if (!c.useGravity_) body.setGravity(zero);
            break;
        }
    }
}

// Works for bodies added by either call, since Bullet recognises a rigid body here and drops it
// from its body list too.
void PhysicsWorld::RemoveFromBullet(PhysicsCollider& c) { bullet_->world.removeCollisionObject(c.btBody_.get()); }

// Removal drops the cached pairs, and adding again makes the broadphase ask the filter about each
// overlap afresh.
void PhysicsWorld::Readd(PhysicsCollider& c) {
    RemoveFromBullet(c);
    AddToBullet(c);
    MarkMoved(c);
}

void PhysicsWorld::ApplyBodyTransform(PhysicsCollider& c, bool teleport) {
    // A Bullet body's origin is the centre of its solid, not the object's position; Step undoes
    // this offset when it reads poses back.
    btTransform t(ToBullet(c.pose_.rotation), ToBullet(c.WorldCenter()));
    c.btBody_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms.
    // Setting both means no velocity; leaving this one at x = 0 while the body goes to 0.1 in a
    // step of 0.02 gives 5.
    if (teleport) c.btBody_->setInterpolationWorldTransform(t);
}

// Step raises the counter before it looks, so a change made after step 7 is marked 8 and counts as
// moved during step 8 alone.
void PhysicsWorld::MarkMoved(PhysicsCollider& c) { c.movedStep_ = step_ + 1; }

void PhysicsWorld::EndPairs(PhysicsCollider& c) {
    // Trigger exits wait for the next Step, while solid pairs end without an event. The pairs must
    // also be forgotten here, or the next comparison would report the same exit again and pairs_
    // would keep pointing to a destroyed record.
    auto ends = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
    for (const Pair& p : pairs_) {
        if (ends(p) && p.trigger) pendingEvents_.push_back({ContactEventType::TRIGGER_EXIT, p.a, p.b, {}, {}, {}});
    }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), ends), pairs_.end());
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Raised first, so marks left by MarkMoved since the last step match the current number.
    ++step_;
    events_.clear();
    retiring_.clear();
    // Records destroyed since the last step move to retiring_ and live until the next Step,
    // because the pending exits copied below point to them. Those that have already waited a step
    // are freed.
    retiring_.swap(retired_);
    events_.insert(events_.end(), pendingEvents_.begin(), pendingEvents_.end());
    pendingEvents_.clear();

    for (auto& owned : live_) {
        PhysicsCollider& c = *owned;
        // Taken before the solver changes it: a ball that lands at speed 5 may be at rest
        // afterwards, yet the impact has to report 5.
        if (c.bodyType_ == BodyType::DYNAMIC) c.stepStartVelocity_ = FromBullet(c.btBody_->getLinearVelocity());
        if (!c.hasMoveTarget_ && !c.hasRotationTarget_) continue;
        if (c.hasMoveTarget_) c.pose_.position = c.moveTarget_;
        if (c.hasRotationTarget_) c.pose_.rotation = c.rotationTarget_;
        c.hasMoveTarget_ = c.hasRotationTarget_ = false;
        c.UpdateSolid();
        // A kinematic body keeps last step's transform as its start, so Bullet gives it the
        // velocity of the move and it pushes what it sweeps through.
        ApplyBodyTransform(c, c.bodyType_ == BodyType::DYNAMIC);
        bullet_->world.updateSingleAabb(c.btBody_.get());
        grid_.Move(c.gridSlot_, c.Bounds());
        // The counter has already been raised, so this uses step_ itself where MarkMoved would add
        // one.
        c.movedStep_ = step_;
    }

    // Where everything stands as the step's contacts are found: before the bodies move.
    scratchPairs_.clear();
    CollectTriggerPairs();
    // Zero substeps makes Bullet advance by exactly dt in one go, with no time carried over. With
    // dt at 0 the bodies stay put, but trigger changes are still found and reported.
    if (dt > 0.0f) bullet_->world.stepSimulation(dt, 0, dt);

    for (auto& owned : live_) {
        PhysicsCollider& c = *owned;
        if (c.bodyType_ != BodyType::DYNAMIC) continue;
        const btTransform& t = c.btBody_->getWorldTransform();
        Quat rotation = FromBullet(t.getRotation());
        c.pose_.rotation = rotation;
        // Takes the offset of the collider's centre back out. With centre (0, 1, 0), scale 2, no
        // rotation and the body at y = 5, the object is at y = 3.
        c.pose_.position = FromBullet(t.getOrigin()) - rotation * Vec3::Scale(c.shape_.center, c.pose_.scale);
        // Simulation changes neither scale nor shape, so the result, which SetPose uses to decide
        // on a rebuild, is not needed.
        c.UpdateSolid();
        grid_.Move(c.gridSlot_, c.Bounds());
    }
    CollectPairs();
}

Vec3 PhysicsWorld::ImpactVelocity(const PhysicsCollider& c) const {
    switch (c.bodyType_) {
        case BodyType::DYNAMIC: return c.stepStartVelocity_;
        // Bullet works this out while stepping, so it describes the current move only once
        // stepSimulation has run.
        case BodyType::KINEMATIC: return FromBullet(c.btBody_->getLinearVelocity());
        case BodyType::STATIC: break;
    }
    return {};
}

void PhysicsWorld::CollectTriggerPairs() {
    for (const auto& owned : live_) {
        PhysicsCollider& t = *owned;
        if (!t.isTrigger_) continue;
        grid_.Visit(t.Bounds(), [&](PhysicsCollider& other) {
            // Two triggers meet from both sides: the lower id keeps the pair.
            if (&other == &t || (other.isTrigger_ && other.id_ < t.id_) || !PairWanted(t, other)) return true;
            // The grid offers candidates, so the cheap bounds test comes first and the exact one
            // decides.
            if (!t.Bounds().Overlaps(other.Bounds()) || !t.Overlaps(other)) return true;
            PhysicsCollider* a = &t;
            PhysicsCollider* b = &other;
            if (!PairOrder(a, b)) std::swap(a, b);
            scratchPairs_.push_back({a, b, true, {}, {}, {}});
            return true;
        });
    }
}

void PhysicsWorld::CollectPairs() {
    btDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysicsCollider* a = RecordOf(m->getBody0());
        PhysicsCollider* b = RecordOf(m->getBody1());
        // Asked again so that a manifold counts under the rules in force now.
        if (a == nullptr || b == nullptr || !PairWanted(*a, *b)) continue;
        int count = m->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the solids do not touch.
        if (count == 0) continue;
        // Distance is negative where the solids overlap, so the smallest is the deepest: of -0.02,
        // 0.01 and -0.05 the last is chosen.
        int deepest = 0;
        for (int j = 1; j < count; ++j) {
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
        }
        const btManifoldPoint& point = m->getContactPoint(deepest);
        Vec3 normal = FromBullet(point.m_normalWorldOnB);  // from body1 towards body0
        // Swapping the two reverses the normal as well, so it still points from b towards a.
        if (!PairOrder(a, b)) {
            std::swap(a, b);
            normal = -normal;
        }
        // Bullet keeps points a little short of touching and its solver already acts on them, so
        // any point is a contact (and the velocity before this step the impact's).
        Vec3 at = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
        scratchPairs_.push_back({a, b, false, at, normal, ImpactVelocity(*a) - ImpactVelocity(*b)});
    }
    auto key = [](const Pair& p) { return std::make_pair(p.a->id_, p.b->id_); };
    // The comparison below needs both lists sorted by the same key. It also makes the order of
    // events independent of the order in which the grid and Bullet gave the pairs.
    std::sort(scratchPairs_.begin(), scratchPairs_.end(), [&](const Pair& x, const Pair& y) { return key(x) < key(y); });
    // A pair found more than once must be reported once, so a single entry is kept.
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end(),
                                    [&](const Pair& x, const Pair& y) { return key(x) == key(y); }),
                        scratchPairs_.end());

    size_t i = 0, j = 0;
    // Walks both sorted lists together. If the last step had 1-2 and 3-4 and this one has 1-2 and
    // 2-5, then 1-2 passes silently, 2-5 is an entry and 3-4 an exit.
    while (i < scratchPairs_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < scratchPairs_.size() && key(scratchPairs_[i]) < key(pairs_[j]))) {
            const Pair& p = scratchPairs_[i++];
            events_.push_back({p.trigger ? ContactEventType::TRIGGER_ENTER : ContactEventType::COLLISION_ENTER, p.a,
                               p.b, p.trigger ? Vec3{} : p.point, p.trigger ? Vec3{} : p.normal,
                               p.trigger ? Vec3{} : p.relativeVelocity});
        } else if (i == scratchPairs_.size() || key(pairs_[j]) < key(scratchPairs_[i])) {
            const Pair& p = pairs_[j++];
            if (p.trigger) events_.push_back({ContactEventType::TRIGGER_EXIT, p.a, p.b, {}, {}, {}});
        } else {
            // Contact goes on, so nothing is reported. The kind cannot differ between the two
            // entries, since SetTrigger removes a collider's pairs before changing it.
            ++i;
            ++j;
        }
    }
    // This step's pairs become the ones the next step compares with, and the old storage is reused
    // as scratch.
    pairs_.swap(scratchPairs_);
}

// Events and retired records go together, since the events may point to them. Pairs of live
// colliders stay, so those still touching do not enter again.
void PhysicsWorld::DiscardEvents() {
    events_.clear();
    pendingEvents_.clear();
    retired_.clear();
    retiring_.clear();
}

// --- Queries --------------------------------------------------------------------------------

template <class Visit>
void PhysicsWorld::VisitBounds(const Aabb& box, uint32_t layerMask, Visit&& visit) const {
    // A collider that is not admitted counts as a request to go on, so only the visitor can end
    // the walk.
    grid_.Visit(box, [&](PhysicsCollider& c) { return !Admitted(&c, layerMask) || visit(c); });
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxLength, uint32_t layerMask, RaycastHit& hit) const {
    float length = direction.Length();
    // Written as negated comparisons so that NaN is refused too. When false is returned, here or
    // below, the caller's hit is left untouched.
    if (!(length > 1e-12f) || !(maxLength >= 0.0f)) return false;
    Vec3 dir = direction / length;
    btVector3 worldMin, worldMax;
    bullet_->broadphase.getBroadphaseAabb(worldMin, worldMax);
    float end = 0;
    // Cutting the ray at the world's bounds gives an endless ray a finite end, and rejects one
    // that misses them altogether.
    if (!ClipToBox(origin, dir, maxLength, worldMin, worldMax, end)) return false;
    float best = std::min(end, maxLength);
    PhysicsCollider* found = nullptr;
    RayIntersection nearest;
    auto visit = [&](PhysicsCollider& c) {
        RayIntersection r;
        // Equal distances go to the lower id, so the answer does not depend on the order of the
        // tree walk. The null check lets a first hit at exactly the limit count.
        if (c.IntersectRay(origin, dir, best, r) &&
            (found == nullptr || r.distance < best || (r.distance == best && c.Id() < found->Id()))) {
            found = &c;
            best = r.distance;
            nearest = r;
        }
        // The tree gives colliders in no order of distance, so a hit cannot end the search.
        return true;
    };
    RayQuery<decltype(visit)> query(dir, best, layerMask, visit);
    bullet_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + dir * end), query);
    if (found == nullptr) return false;
    FillHit(hit, origin, dir, end, found, nearest);
    return true;
}

template <bool kNormals, class Answer>
void PhysicsWorld::CastFan(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                            Answer&& answer) const {
    float length = std::max(maxLength, 0.0f);
    btVector3 worldMin, worldMax;
    bullet_->broadphase.getBroadphaseAabb(worldMin, worldMax);
    // Nothing lies beyond the world's bounds: an endless fan only needs to reach their far corner.
    Vec3 farthest = Vec3::Max(FromBullet(worldMax) - origin, origin - FromBullet(worldMin));
    float reach = std::min(length, farthest.Length() + 1.0f);

    // fan_ is scratch space kept by the world and refilled by each cast, so an answer callback
    // must not start another fan.
    fan_.Begin(origin, reach, directions);
    // Nearest cells first, until the walls met so far stop every ray short of the next ring.
    grid_.VisitOutward(
        fan_.Reach(), origin,
        [&](PhysicsCollider& c) {
            if (Admitted(&c, layerMask)) fan_.Add(c);
            return true;
        },
        [this](float distance) { return fan_.Covered(distance); },
        [this](const Aabb& cell) { return fan_.Misses(cell) || fan_.Hidden(cell); });
    fan_.Finish();
    fan_.CastEach<kNormals>(answer);
}

template <bool kNormals, class Answer, class Fill>
int PhysicsWorld::CastFanInto(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                              std::span<Answer> answers, Fill fill) const {
    assert(answers.size() >= directions.size());
    // With too few answers the surplus rays are not cast: 10 directions and room for 8 give 8 rays
    // where asserts are off.
    size_t count = std::min(directions.size(), answers.size());
    if (count == 0) return 0;
    int hitCount = 0;
    Answer* const out = answers.data();
    // Misses are reported at the length asked for, not at the shorter reach that CastFan may
    // search.
    const float length = std::max(maxLength, 0.0f);
    CastFan<kNormals>(origin, directions.first(count), maxLength, layerMask,
                      [&](size_t i, Vec3 direction, PhysicsCollider* c, const RayIntersection& r) {
                          fill(out[i], origin, direction, length, c, r);
                          hitCount += c != nullptr;
                      });
    return hitCount;
}

int PhysicsWorld::RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                             std::span<RaycastHit> hits) const {
    // A lambda rather than FillHit itself, which would be a call through a pointer for every ray.
    return CastFanInto<true>(origin, directions, maxLength, layerMask, hits,
                             [](RaycastHit& out, Vec3 origin, Vec3 direction, float length, PhysicsCollider* c,
                                const RayIntersection& r) { FillHit(out, origin, direction, length, c, r); });
}

int PhysicsWorld::RaycastFanStops(Vec3 origin, std::span<const Vec3> directions, float maxLength,
                                  uint32_t layerMask, std::span<RayStop> stops) const {
    // A RayStop has no normal, so the fan is cast without working them out.
    return CastFanInto<false>(origin, directions, maxLength, layerMask, stops,
                              [](RayStop& out, Vec3 origin, Vec3 direction, float length, PhysicsCollider* c,
                                 const RayIntersection& r) {
                                  // As FillHit places a hit's point, to the bit.
                                  const float distance = c != nullptr ? r.distance : length;
                                  out = {origin + direction * distance, distance, c != nullptr};
                              });
}

template <class Write>
int PhysicsWorld::OverlapSphereInto(Vec3 center, float radius, uint32_t layerMask, int size, Write write) const {
    if (size <= 0 || !(radius >= 0.0f)) return 0;
    const Sphere ball{center, radius};
    const Vec3 r{radius, radius, radius};
    int count = 0;
    VisitBounds({center - r, center + r}, layerMask, [&](PhysicsCollider& c) {
        // write gets the next free slot and says whether it used it; a refusal leaves the slot for
        // the next collider. The walk ends when the buffer is full, so which colliders fit follows
        // the grid's order, not their distance.
        if (c.Overlaps(ball) && write(c, count)) ++count;
        return count < size;
    });
    return count;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, PhysicsCollider** buffer,
                                int size) const {
    if (buffer == nullptr) return 0;
    return OverlapSphereInto(center, radius, layerMask, size, [buffer](PhysicsCollider& c, int i) {
        buffer[i] = &c;
        return true;
    });
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** buffer, int size) const {
    if (buffer == nullptr) return 0;
    return OverlapSphereInto(center, radius, layerMask, size, [buffer](PhysicsCollider& c, int i) {
        // A collider without an owner takes no slot and is not counted.
        if (c.Owner() == nullptr) return false;
        buffer[i] = c.Owner();
        return true;
    });
}

int PhysicsWorld::OverlapBounds(const Aabb& box, uint32_t layerMask, PhysicsCollider** buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    int count = 0;
    VisitBounds(box, layerMask, [&](PhysicsCollider& c) {
        // Compares bounds, not solids, so a turned box can be reported though its solid lies
        // outside the given box. The size check above matters, because this writes before the
        // count is compared.
        if (c.Bounds().Overlaps(box)) buffer[count++] = &c;
        return count < size;
    });
    return count;
}

// --- Characters -----------------------------------------------------------------------------

CharacterMoveResult PhysicsWorld::MoveCharacter(PhysicsCollider* c, Vec3 motion, float slopeLimitDegrees) {
    // Cleared before the checks, so a refused call does not leave the touches of an earlier move
    // behind.
    moveContacts_.clear();
    if (c == nullptr || !c->inWorld_ || c->Kind() != ShapeKind::CAPSULE) return {};
    CharacterMoveResult result = CollideAndSlide::Sweep(bullet_->world, *c, collisionMask_[c->layer_], motion,
                                                        slopeLimitDegrees, moveContacts_);
    // Sweep returns the displacement, and SetPose applies it to the record, Bullet and the grid. A
    // blocked move skips this, so the collider is not marked as moved.
    if (result.displacement.SqrLength() > 0.0f) {
        Pose pose = c->pose_;
        pose.position += result.displacement;
        SetPose(c, pose);
    }
    return result;
}

}  // namespace engine
