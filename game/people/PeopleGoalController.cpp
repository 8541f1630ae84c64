/*
 * Turns a level's infections into progress on the step bar. The level-created handler gathers the
 * people, builds the bar to their number and marks the star goals, then PersonInfected moves the
 * counter, the event and the bar forward. The bar has to be set up before goals are marked,
 * because MarkGoal looks its items up there.
 */
#include "game/people/PeopleGoalController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelPayload.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/Person.h"
#include "game/people/PersonStepItem.h"
#include "game/people/StepBar.h"

namespace Brindle::Puffgrove {

void PeopleGoalController::OnCreate() {
    LevelCreator::OnLevelCreated.Add(this, &PeopleGoalController::OnLevelCreatedHandler);
}

void PeopleGoalController::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &PeopleGoalController::OnLevelCreatedHandler);
}

void PeopleGoalController::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    // Dropping the subscription first makes this a one-shot handler, even for a null level. The
    // Remove in OnDestroy covers the case where no level was ever created.
    LevelCreator::OnLevelCreated.Remove(this, &PeopleGoalController::OnLevelCreatedHandler);
    engine::SceneObject* root = level ? level->LevelGameObject() : nullptr;
    std::vector<Person*> people;
    if (root) people = root->GetComponentsInChildren<Person>(false);

    for (Person* person : people) {
        unsigned id = person->onBadSmell.AddListener([this, person] { PersonInfected(person); }, this);
        personListeners_.emplace_back(person, id);
    }

    total_ = static_cast<int>(people.size());
    if (stepBar) stepBar->Setup(personStepItem, total_);

    if (auto* carrier = dynamic_cast<ILevelPayload<LevelDataPayload>*>(level)) {
        const LevelDataPayload* data = carrier->Data();
        // Each share becomes a whole count, rounded down: with 8 people, shares of 0.75, 0.5 and
        // 0.25 give 6, 4 and 2, which mark items 5, 3 and 1.
        for (float share : {data->threeStars, data->twoStars, data->oneStar})
            MarkGoal(static_cast<int>(LevelDataPayload::GetValueStarsFrom(total_, share)));
    }

    if (total_ >= kCompactLayoutPeople) CompactLayout();
}

void PeopleGoalController::PersonInfected(Person* person) {
    for (auto it = personListeners_.begin(); it != personListeners_.end(); ++it) {
        if (it->first != person) continue;
        person->onBadSmell.RemoveListener(it->second);
        // The erase invalidates the iterator, so the loop must end right after it.
        personListeners_.erase(it);
        break;
    }
    ++activateds_;
    onPersonInfected.Invoke();
    if (stepBar) stepBar->Active(activateds_);
}

void PeopleGoalController::MarkGoal(int count) {
    // The count is one-based, so 0 has to be turned away before count - 1 is cast to an unsigned
    // index.
    if (!stepBar || count <= 0 || count > static_cast<int>(stepBar->Steps().size())) return;
    if (auto* item = dynamic_cast<PersonStepItem*>(stepBar->Steps()[static_cast<size_t>(count - 1)]))
        item->SetIsGoal(true);
}

void PeopleGoalController::CompactLayout() {
    if (!layoutGroup) return;
    layoutGroup->childControlWidth = true;
    layoutGroup->childControlHeight = true;
    layoutGroup->childForceExpandWidth = true;
    layoutGroup->childScaleWidth = true;
    layoutGroup->childScaleHeight = true;
    layoutGroup->spacing = 0;
    layoutGroup->padding = engine::RectOffset{};
}

}  // namespace Brindle::Puffgrove
