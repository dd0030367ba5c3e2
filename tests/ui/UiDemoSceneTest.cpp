#include <gtest/gtest.h>

#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

namespace nr::test {
namespace {

// The UI demo scene loads and every kind of control in it answers as a player would use it.
TEST(UiDemoScene, LoadsAndItsControlsAnswer) {
    TestWorld t;
    UiSystem* ui = t->GetSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    t.Load("demo-ui");
    t.Step(60);
    EXPECT_TRUE(Debug::RecordedWarnings().empty()) << Debug::RecordedWarnings().front();
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
    World& w = t.world();
    auto tap = [&](Vector2 p) {
        ui->SubmitPointer({0, p, PointerPhase::Began, {}});
        t.Step();
        ui->SubmitPointer({0, p, PointerPhase::Ended, {}});
        t.Step();
    };
    auto status = [&] { return w.FindByPath("Canvas/StatusBar/Status")->GetComponent<Text>()->text; };
    EXPECT_EQ(status(), "Tap any control");

    EXPECT_TRUE(ui->ScriptClick("Canvas/Buttons/PlayButton"));
    EXPECT_EQ(status(), "Play pressed");
    EXPECT_FALSE(ui->ScriptClick("Canvas/Buttons/LockedButton"));
    EXPECT_TRUE(ui->ScriptClick("Canvas/Header/SettingsButton"));
    EXPECT_EQ(status(), "Settings pressed");

    auto* music = w.FindByPath("Canvas/Buttons/MusicToggle")->GetComponent<Toggle>();
    EXPECT_FALSE(music->isOn);
    EXPECT_TRUE(ui->ScriptClick("Canvas/Buttons/MusicToggle"));
    EXPECT_TRUE(music->isOn);
    EXPECT_EQ(status(), "Music toggled");

    // A real press on the volume slider's left quarter.
    auto* volume = w.FindByPath("Canvas/Sliders/Volume")->GetComponent<Slider>();
    Rect track = w.FindByPath("Canvas/Sliders/Volume/HandleArea")->GetComponent<RectTransform>()->screenRect();
    tap({track.x + track.width * 0.25f, track.center().y});
    EXPECT_NEAR(volume->value, 0.25f, 0.01f);

    // Typing a name ends up in the status bar when editing ends.
    auto* field = w.FindByPath("Canvas/Scroll/NameField")->GetComponent<InputField>();
    EXPECT_TRUE(ui->ScriptClick("Canvas/Scroll/NameField"));
    EXPECT_TRUE(field->isFocused());
    ui->OnTextInput("Vex");
    ui->OnEditKey(EditKey::Submit);
    EXPECT_EQ(status(), "Vex");
    // A scripted press elsewhere ends editing as a finger would.
    EXPECT_TRUE(ui->ScriptClick("Canvas/Scroll/NameField"));
    ui->OnTextInput("!");
    EXPECT_TRUE(ui->ScriptClick("Canvas/Buttons/GarageButton"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "Vex!");

    // The level strip scrolls sideways and its unlocked levels answer clicks.
    auto* list = w.FindByPath("Canvas/Scroll/LevelList")->GetComponent<ScrollRect>();
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 0.0f, 1e-3f);
    list->SetHorizontalNormalizedPosition(1.0f);
    t.Step();
    EXPECT_TRUE(ui->ScriptClick("Canvas/Scroll/LevelList/Viewport/Content/Level3"));
    EXPECT_EQ(status(), "Level 3");
    EXPECT_FALSE(ui->ScriptClick("Canvas/Scroll/LevelList/Viewport/Content/Level8"));
    EXPECT_FALSE(ui->drawList().batches.empty());
}

}  // namespace
}  // namespace nr::test
