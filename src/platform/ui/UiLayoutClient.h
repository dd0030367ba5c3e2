#pragma once

namespace nr {

// Implemented by UI components that arrange their own parts (a slider's fill, a toggle's mark,
// an input field's text) just before the layout pass reaches their children. Runs during the
// UI pass, so it must only set layout and look: no events, no activation changes.
class UiLayoutClient {
public:
    virtual ~UiLayoutClient() = default;
    virtual void OnUiLayout() = 0;
};

}  // namespace nr
