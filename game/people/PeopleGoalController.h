#pragma once
// The goal bar: one item per person of the level, one more filled per infected person, with the
// one-, two- and three-star counts marked as goals. It owns the counters the level result works
// from.
//
// Only the first level-created event is used. It takes the Person components on the level's
// root and its active descendants (Total), fills stepBar with that many copies of
// personStepItem, marks the items at index count - 1 of the three-, two- and one-star counts of
// a LevelDataPayload level (a count of 0 marks nothing; a count past the bar marks nothing
// either), and from 15 people on compacts layoutGroup so that every item fits.
//
// Each person counts once, at its first infection: Activateds grows by 1, onPersonInfected is
// invoked (its listeners see the new Activateds), then the bar fills up to Activateds.

#include <utility>
#include <vector>

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace Brindle {
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class Person;
class PersonStepItem;
class StepBar;

class PeopleGoalController : public engine::Behaviour {
public:
    // From this many people on the bar's layout is compacted.
    static constexpr int kCompactLayoutPeople = 15;

    // Set in the scene.
    StepBar* stepBar = nullptr;
    PersonStepItem* personStepItem = nullptr;
    engine::HorizontalLayoutGroup* layoutGroup = nullptr;
    engine::BindableEvent<> onPersonInfected;

    // People of the level infected so far.
    int Activateds() const { return activateds_; }
    // People in the level.
    int Total() const { return total_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    void PersonInfected(Person* person);
    void MarkGoal(int count);
    void CompactLayout();

    int activateds_ = 0;
    int total_ = 0;
    // Each person's onBadSmell listener, removed at its first infection.
    std::vector<std::pair<Person*, unsigned>> personListeners_;
};

}  // namespace Brindle::Puffgrove
