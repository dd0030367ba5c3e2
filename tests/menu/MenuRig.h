#pragma once
#include <string>

#include <gtest/gtest.h>

#include "menu/MainMenuScript.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/ui/Text.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

namespace nr::test {

// The real menu scene in a test world, with helpers to look at and click its objects.
struct MenuRig {
    explicit MenuRig(bool load = true) {
        if (load) Load();
    }
    void Load(const std::string& scene = "1") {
        tw.Load(scene);
        tw.Step(2);
    }
    MainMenuScript& menu() { return *MainMenuScript::Instance; }
    GameObject* Go(const std::string& path) {
        GameObject* g = tw->FindByPath(path, true);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    bool Shown(const std::string& path) {
        GameObject* g = Go(path);
        return g && g->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* g = Go(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    // Clicks as a finger would and lets the press and release go through.
    bool Click(const std::string& path) {
        bool ok = tw->GetSystem<UiSystem>()->ScriptClick(path);
        tw.Step(3);
        return ok;
    }
    TestWorld tw;
};

}  // namespace nr::test
