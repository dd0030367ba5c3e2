/*
 * Pairs the names of the UI enums with their numbers and then adds the UI component classes to the
 * type registry.
 */
#include "platform/ui/UiTypes.h"

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/FrameRateOverlay.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace nr {

void RegisterUiTypes() {
    // The numbers are plain literals that nothing here checks against the enum declarations, so a
    // reordered or extended enum needs its table changed as well.
    EnumNames<ImageType>::Set({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    EnumNames<FillMethod>::Set({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // Counted row by row, three columns to a row: MiddleRight is 1 * 3 + 2 = 5.
    EnumNames<TextAnchor>::Set({{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}});
    // Each enum has a table of its own, so "Overflow" can appear both here and in the vertical
    // one.
    EnumNames<HorizontalWrapMode>::Set({{"Wrap", 0}, {"Overflow", 1}});
    EnumNames<VerticalWrapMode>::Set({{"Truncate", 0}, {"Overflow", 1}});
    EnumNames<SelectableTransition>::Set({{"None", 0}, {"ColorTint", 1}});

    // Each class is listed by hand; a new UI component needs its own Add line here to be
    // registered by this function.
    TypeRegistry& r = TypeRegistry::Get();
    r.Add<Canvas>();
    r.Add<CanvasGroup>();
    r.Add<RectTransform>();
    r.Add<RectMask>();
    r.Add<SafeArea>();
    r.Add<FrameRateOverlay>();
    r.Add<Graphic>();
    r.Add<Image>();
    r.Add<Text>();
    r.Add<Selectable>();
    r.Add<Button>();
    r.Add<Slider>();
    r.Add<Toggle>();
    r.Add<ToggleGroup>();
    r.Add<ScrollRect>();
    r.Add<InputField>();
    r.Add<EventTrigger>();
}

}  // namespace nr
