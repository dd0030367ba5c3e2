/*
 * Operates sliders, toggles, scroll views and input fields through simulated pointer, text and key
 * input, and checks their state and what they report. Each rig builds a canvas and one control in
 * a UiTestWorld, connects its parts and steps a frame before the test touches it. Reports take two
 * routes: AddSink and PassOn set up a scene action that calls a ValueSink method by name, and the
 * field rig also adds a plain listener. Input and direct calls change a control's value at once,
 * while visuals such as the fill, the check marks and the displayed text are read after a further
 * step.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace nr::test {

// Receives the values controls pass to scene-bound actions.
class ValueSink : public Component {
    NR_COMPONENT(ValueSink, Component);

public:
    // Starts at -1, a value no test expects, so a report that never arrives can't pass for a real
    // one.
    float lastFloat = -1;
    bool lastBool = false;
    std::string lastText;
    int calls = 0;
    void TakeFloat(float v) {
        lastFloat = v;
        ++calls;
    }
    void TakeBool(bool v) {
        lastBool = v;
        ++calls;
    }
    void TakeText(std::string v) {
        lastText = std::move(v);
        ++calls;
    }
};

void ValueSink::Reflect(TypeBuilder<ValueSink>& t) {
    // These strings are the names PassOn is given, and they must match for an action to find its
    // method.
    t.Method("TakeFloat", &ValueSink::TakeFloat);
    t.Method("TakeBool", &ValueSink::TakeBool);
    t.Method("TakeText", &ValueSink::TakeText);
}

namespace {

ValueSink* AddSink(GameObject* go) {
    TypeRegistry::Get().Add<ValueSink>();
    return go->AddComponent<ValueSink>();
}

// An action that passes the event's value on.
SceneAction PassOn(GameObject* target, const char* method) {
    SceneAction a;
    a.target = target;
    a.targetPath = target->name;
    a.component = "ValueSink";
    a.method = method;
    return a;
}

struct SliderRig {
    // The world comes first because the members below are built from it in declaration order.
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* sinkGo = t.world().CreateObject("Sink");
    ValueSink* sink = AddSink(sinkGo);
    GameObject* go = t.Element("Volume", canvas, {0, 0}, {400, 60});
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;

    SliderRig() {
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        GameObject* f = t.Element("Fill", go, {0, 0}, {0, 0});
        f->AddComponent<Image>();
        fill = f->GetComponent<RectTransform>();
        slider->fillRect = fill;
        slider->onValueChanged.actions.push_back(PassOn(sinkGo, "TakeFloat"));
        t.Step();
    }
    // Window point at fraction x of the slider's width.
    static Vector2 AtFraction(float x) { return UiTestWorld::At({-200 + 400 * x, 0}); }
};

TEST(UiControls, SliderPressesAndDragsToValues) {
    // press and drag are fractions of the slider's width. Right to left, 0.25 reads as 1 - 0.25 =
    // 0.75; whole numbers round 0.37 * 10 = 3.7 to 4; the range case maps 0.5 to -1 + 0.5 * 4 = 1.
    // Points past an end clamp to it.
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        SliderDirection dir;
        float press, drag, expectPress, expectDrag;
    } cases[] = {
        {"plain", 0, 1, false, SliderDirection::LeftToRight, 0.25f, 0.75f, 0.25f, 0.75f},
        {"past the end", 0, 1, false, SliderDirection::LeftToRight, 0.1f, 1.7f, 0.1f, 1.0f},
        {"past the start", 0, 1, false, SliderDirection::LeftToRight, 0.9f, -0.5f, 0.9f, 0.0f},
        {"whole numbers", 0, 10, true, SliderDirection::LeftToRight, 0.37f, 0.62f, 4.0f, 6.0f},
        {"right to left", 0, 1, false, SliderDirection::RightToLeft, 0.25f, 0.9f, 0.75f, 0.1f},
        {"range", -1, 3, false, SliderDirection::LeftToRight, 0.5f, 1.0f, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderRig r;
        r.slider->minValue = c.min;
        r.slider->maxValue = c.max;
        r.slider->wholeNumbers = c.whole;
        r.slider->direction = c.dir;
        r.t.Pointer(0, SliderRig::AtFraction(c.press), PointerPhase::Began);
        EXPECT_NEAR(r.slider->value, c.expectPress, 1e-3f);
        EXPECT_NEAR(r.sink->lastFloat, c.expectPress, 1e-3f);
        r.t.Pointer(0, SliderRig::AtFraction((c.press + c.drag) * 0.5f), PointerPhase::Moved);
        r.t.Pointer(0, SliderRig::AtFraction(c.drag), PointerPhase::Moved);
        r.t.Pointer(0, SliderRig::AtFraction(c.drag), PointerPhase::Ended);
        EXPECT_NEAR(r.slider->value, c.expectDrag, 1e-3f);
        EXPECT_NEAR(r.sink->lastFloat, c.expectDrag, 1e-3f);
    }
}

TEST(UiControls, SliderShowsAndNotifiesValuesSetFromCode) {
    SliderRig r;
    r.slider->SetValue(0.3f);
    EXPECT_EQ(r.sink->calls, 1);
    r.t.Step();
    EXPECT_NEAR(r.fill->anchorMax.x, 0.3f, 1e-5f);
    EXPECT_NEAR(r.fill->anchorMin.x, 0.0f, 1e-5f);
    r.slider->SetValueWithoutNotify(0.6f);
    // The silent call has already stored 0.6, so SetValue sees no change and the count stays at 1.
    r.slider->SetValue(0.6f);
    EXPECT_EQ(r.sink->calls, 1);
    // A plain write is noticed by the slider's next update.
    r.slider->value = 0.9f;
    r.t.Step();
    EXPECT_EQ(r.sink->calls, 2);
    EXPECT_NEAR(r.sink->lastFloat, 0.9f, 1e-5f);
    // 7 lies past the maximum of 1, so the next update pulls the value back to it.
    r.slider->value = 7.0f;
    r.t.Step();
    EXPECT_NEAR(r.slider->value, 1.0f, 1e-5f);
}

TEST(UiControls, TogglesFlipAndGroupsKeepOneOn) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* sinkGo = t.world().CreateObject("Sink");
    auto* sink = AddSink(sinkGo);
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* go = t.Element("Toggle" + std::to_string(i), canvas, {-300.0f + 600 * i, 0}, {160, 160});
        go->AddComponent<Image>();
        GameObject* mark = t.Element("Check", go, {0, 0}, {100, 100});
        toggles[i] = go->AddComponent<Toggle>();
        toggles[i]->graphic = mark->AddComponent<Image>();
        toggles[i]->group = group;
        toggles[i]->isOn = i == 0;
        toggles[i]->onValueChanged.actions.push_back(PassOn(sinkGo, "TakeBool"));
    }
    t.Step();
    EXPECT_FALSE(toggles[1]->graphic->enabled);
    t.Tap(0, UiTestWorld::At({300, 0}));
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_FALSE(toggles[0]->isOn);
    // Both toggles report to one sink, so if the one being switched off reports too, its false has
    // to come before this true.
    EXPECT_TRUE(sink->lastBool);
    t.Step();
    EXPECT_TRUE(toggles[1]->graphic->enabled);
    EXPECT_FALSE(toggles[0]->graphic->enabled);
    // The only toggle on stays on.
    t.Tap(0, UiTestWorld::At({300, 0}));
    EXPECT_TRUE(toggles[1]->isOn);
    // From here the same tap that was refused may leave the group with none on.
    group->allowSwitchOff = true;
    t.Tap(0, UiTestWorld::At({300, 0}));
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_FALSE(sink->lastBool);
}

struct ScrollRig {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* view = t.Element("View", canvas, {0, 0}, {400, 400});
    // The content hangs from its top edge, so anchoredPosition.y is 0 at the top and 1600 - 400 =
    // 1200 at the bottom.
    GameObject* contentGo = t.Element("Content", view, {0, 0}, {400, 1600}, {0.5f, 1});
    RectTransform* content = contentGo->GetComponent<RectTransform>();
    ScrollRect* sr = view->AddComponent<ScrollRect>();

    ScrollRig() {
        view->AddComponent<Image>();
        content->pivot = {0.5f, 1};
        sr->content = content;
        sr->horizontal = false;
        t.Step();
    }
    // Drags from the centre by `dy` window pixels (negative: up) over `steps` frames.
    void Drag(float dy, int steps, bool release = true) {
        Vector2 p = UiTestWorld::At({0, 0});
        t.Pointer(0, p, PointerPhase::Began);
        // The last move already lands on dy, so the release adds no distance. A drag of -300 over
        // 6 steps is 50 pixels a move.
        for (int i = 1; i <= steps; ++i) t.Pointer(0, p + Vector2{0, dy * i / steps}, PointerPhase::Moved);
        if (release) t.Pointer(0, p + Vector2{0, dy}, PointerPhase::Ended);
    }
};

TEST(UiControls, ScrollInertiaCarriesOnAndSettles) {
    ScrollRig r;
    r.Drag(-300, 6);
    float atRelease = r.content->anchoredPosition.y;
    EXPECT_GT(atRelease, 200.0f);
    EXPECT_GT(r.sr->velocity.y, 100.0f);
    r.t.Step(30);
    float later = r.content->anchoredPosition.y;
    EXPECT_GT(later, atRelease + 20.0f);
    // Long enough for the motion to die out completely; the checks want a velocity of exactly 0
    // and no drift afterwards.
    r.t.Step(600);
    EXPECT_EQ(r.sr->velocity.y, 0.0f);
    float rest = r.content->anchoredPosition.y;
    r.t.Step(10);
    EXPECT_EQ(r.content->anchoredPosition.y, rest);
    EXPECT_GE(rest, 0.0f);
    EXPECT_LE(rest, 1200.0f + 1e-3f);
}

TEST(UiControls, ElasticEdgesSpringBack) {
    ScrollRig r;
    // Pull the top of the content down, past its edge; it follows less than the finger.
    r.Drag(200, 4, false);
    float pulled = r.content->anchoredPosition.y;
    EXPECT_LT(pulled, -20.0f);
    EXPECT_GT(pulled, -200.0f);
    r.t.Pointer(0, UiTestWorld::At({0, -200}), PointerPhase::Ended);
    r.t.Step(120);
    EXPECT_NEAR(r.content->anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.sr->verticalNormalizedPosition(), 1.0f, 1e-3f);
    r.sr->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(r.content->anchoredPosition.y, 1200.0f, 1e-2f);
    // 1 is the top and 0 the bottom, so 0.25 gives (1 - 0.25) * 1200 = 900.
    r.sr->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(r.content->anchoredPosition.y, 900.0f, 1e-2f);
}

TEST(UiControls, ScrollingRunsWhileTheGameIsPaused) {
    ScrollRig r;
    // Set before the drag, so both the drag and the coasting after release run with scaled time
    // stopped.
    Time::timeScale = 0;
    r.Drag(-300, 6);
    float atRelease = r.content->anchoredPosition.y;
    r.t.Step(30);
    EXPECT_GT(r.content->anchoredPosition.y, atRelease + 20.0f);
    // timeScale is static and outlives the rig, so the test puts it back.
    Time::timeScale = 1;
}

struct FieldRig {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* sinkGo = t.world().CreateObject("Sink");
    ValueSink* sink = AddSink(sinkGo);
    GameObject* go = t.Element("Name", canvas, {0, 200}, {600, 120});
    InputField* field = nullptr;
    Text* text = nullptr;
    int endEdits = 0;

    FieldRig() {
        go->AddComponent<Image>();
        GameObject* tgo = t.Element("Text", go, {0, 0}, {560, 100});
        text = tgo->AddComponent<Text>();
        text->fontSize = 48;
        field = go->AddComponent<InputField>();
        field->textComponent = text;
        // The action hands on the final text while the listener counts, so tests can check both
        // what was reported and how often.
        field->onEndEdit.actions.push_back(PassOn(sinkGo, "TakeText"));
        field->onEndEdit.AddListener([this] { ++endEdits; });
        t.Step();
    }
};

TEST(UiControls, TypingIntoAnInputField) {
    FieldRig r;
    r.field->characterLimit = 8;
    r.t.Tap(0, UiTestWorld::At({0, 200}));
    ASSERT_TRUE(r.field->isFocused());
    EXPECT_TRUE(r.t.ui->wantsTextInput());
    r.t.ui->OnTextInput("Vex Rider");
    EXPECT_EQ(r.field->text, "Vex Ride");
    // Backspace gives Vex Rid, Home and Delete give ex Rid, and End then Left put the caret before
    // the d, where é goes in.
    r.t.ui->OnEditKey(EditKey::Backspace);
    r.t.ui->OnEditKey(EditKey::Home);
    r.t.ui->OnEditKey(EditKey::Delete);
    r.t.ui->OnEditKey(EditKey::End);
    r.t.ui->OnEditKey(EditKey::Left);
    r.t.ui->OnTextInput("é");
    EXPECT_EQ(r.field->text, "ex Riéd");
    // The caret counts characters: é is two bytes in UTF-8 but moves it from 5 to 6.
    EXPECT_EQ(r.field->caretPosition(), 6);
    r.t.Step();
    EXPECT_EQ(r.text->text, "ex Riéd");
    r.t.ui->OnEditKey(EditKey::Submit);
    EXPECT_FALSE(r.field->isFocused());
    EXPECT_EQ(r.endEdits, 1);
    EXPECT_EQ(r.sink->lastText, "ex Riéd");
    // Typing with nothing focused goes nowhere.
    r.t.ui->OnTextInput("zzz");
    EXPECT_EQ(r.field->text, "ex Riéd");
}

TEST(UiControls, EscapeGivesTheTextBackAndAPressElsewhereEndsEditing) {
    FieldRig r;
    // This is the text Cancel returns to, set before the tap opens the edit.
    r.field->SetTextWithoutNotify("VEX");
    r.t.Tap(0, UiTestWorld::At({0, 200}));
    r.t.ui->OnTextInput("123");
    r.t.ui->OnEditKey(EditKey::Cancel);
    EXPECT_EQ(r.field->text, "VEX");
    EXPECT_EQ(r.endEdits, 1);
    r.t.Tap(0, UiTestWorld::At({0, 200}));
    // Focus puts the caret at the end, so the ! follows VEX.
    r.t.ui->OnTextInput("!");
    // The field spans y 140 to 260, so a press at -400 falls outside it. That ends the edit but
    // keeps the text, unlike Cancel.
    r.t.Tap(0, UiTestWorld::At({0, -400}));
    EXPECT_FALSE(r.field->isFocused());
    EXPECT_EQ(r.field->text, "VEX!");
    EXPECT_EQ(r.endEdits, 2);
}

TEST(UiControls, InputFieldsFilterByContentType) {
    struct Case {
        // The integer filter keeps a minus only at the front and the decimal filter only the first
        // point, so what is kept depends on the characters before it.
        InputContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputContentType::IntegerNumber, "-12a-3.5", "-1235"},
        {InputContentType::DecimalNumber, "1.2.3x", "1.23"},
        {InputContentType::Alphanumeric, "a b_9!", "ab9"},
        {InputContentType::Standard, "a\tb", "ab"},
    };
    for (const Case& c : cases) {
        FieldRig r;
        r.field->contentType = c.type;
        // Takes focus without a tap; the typed text would go nowhere otherwise.
        r.field->ActivateInputField();
        r.t.ui->OnTextInput(c.typed);
        EXPECT_EQ(r.field->text, c.kept) << c.typed;
    }
}

}  // namespace
}  // namespace nr::test
