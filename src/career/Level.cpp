/*
 * Switches one level's objects on when it is played and checks beforehand that the level can be
 * ridden. Open and StartIntroCutScene both mark the level as current and show its elements, but
 * only Open swaps the toClose and toOpen objects and fires the start event, so a level with an
 * intro gets those once the intro ends. ConfigurationFaults changes nothing and returns phrases
 * for the caller to log.
 */
#include "career/Level.h"

#include "career/Checkpoints.h"
#include "career/FinalDestination.h"
#include "career/enterCheckpoint.h"
#include "platform/physics/Collider.h"

namespace nr {

void Level::Reflect(TypeBuilder<Level>& t) {
    t.Field("instantiationPoint", &Level::instantiationPoint);
    t.Field("levelElements", &Level::levelElements);
    t.Field("IntroCutSceneElements", &Level::IntroCutSceneElements);
    t.Field("toClose", &Level::toClose);
    t.Field("toOpen", &Level::toOpen);
    t.Field("toDoOnStartLevel", &Level::toDoOnStartLevel);
    t.Field("OnLevelCompleteEvent", &Level::OnLevelCompleteEvent);
    t.Field("currentLevel", &Level::currentLevel);
    t.Field("HasIntroCutScene", &Level::HasIntroCutScene);
    t.Field("IntroCinematics", &Level::IntroCinematics);
    t.Field("RotateTheCinematicsObject", &Level::RotateTheCinematicsObject);
    t.Field("RotationAngle", &Level::RotationAngle);
    t.Field("Star3Time", &Level::Star3Time);
    t.Field("Star2Time", &Level::Star2Time);
    t.Field("Star1Time", &Level::Star1Time);
    t.Method("Open", &Level::Open);
    t.Method("Completed", &Level::Completed);
}

void Level::Open() {
    currentLevel = true;
    if (levelElements) levelElements->SetActive(true);
    // Closing comes before opening, so an object listed in both ends up switched on.
    for (auto& o : toClose)
        if (o) o->SetActive(false);
    for (auto& o : toOpen)
        if (o) o->SetActive(true);
    // Fired last, so listeners find the level's objects already switched.
    toDoOnStartLevel.Invoke();
}

void Level::StartIntroCutScene(GameControllerScript* /*gameControllerScript*/) {
    currentLevel = true;
    if (levelElements) levelElements->SetActive(true);
    if (IntroCutSceneElements) IntroCutSceneElements->SetActive(true);
}

void Level::Completed() { OnLevelCompleteEvent.Invoke(); }

std::vector<std::string> Level::ConfigurationFaults() const {
    std::vector<std::string> faults;
    if (!instantiationPoint) faults.push_back("no start point (instantiationPoint)");
    if (!levelElements) {
        faults.push_back("no level elements");
        // The remaining checks all search below levelElements, so they cannot run without it.
        return faults;
    }
    auto chains = levelElements->GetComponentsInChildren<Checkpoints>(true);
    if (chains.empty()) faults.push_back("no checkpoint chain (Checkpoints)");
    for (Checkpoints* chain : chains) {
        Transform* parent = chain->transform();
        // The counter is a zero-based index: a counter of 2 needs at least three children, and
        // with two the message names 3 as the first target.
        if (parent->childCount() <= chain->counter)
            faults.push_back("checkpoint chain \"" + parent->gameObject()->name + "\" has " +
                             std::to_string(parent->childCount()) + " checkpoints, fewer than its first target " +
                             std::to_string(chain->counter + 1));
        // Every direct child has to be a checkpoint, and a collider is looked for only on those
        // that are, so one child adds at most one fault.
        for (int i = 0; i < parent->childCount(); ++i) {
            GameObject* cp = parent->GetChild(i)->gameObject();
            if (!cp->GetComponent<enterCheckpoint>())
                faults.push_back("gap in the checkpoint chain: child " + std::to_string(i + 1) + " \"" + cp->name +
                                 "\" is no checkpoint (enterCheckpoint)");
            else if (!cp->GetComponent<Collider>())
                faults.push_back("checkpoint \"" + cp->name + "\" has no trigger volume");
        }
    }
    if (!levelElements->GetComponentInChildren<FinalDestination>(true))
        faults.push_back("no finish (FinalDestination)");
    return faults;
}

}  // namespace nr
