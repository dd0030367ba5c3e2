/*
 * Ties a button action to the loading overlay's display time. Both public calls get the overlay
 * through Panel(), show it, then queue toCallAfterLoading on this component's own timer with that
 * same duration.
 */
#include "core/LoadingCallButton.h"

#include "core/LoadingPanelShowHide.h"

namespace nr {

namespace {
const std::string kAfterLoadingCall = "LoadingCallButtonAfterLoading";
}

void LoadingCallButton::Reflect(TypeBuilder<LoadingCallButton>& t) {
    t.Field("toCallAfterLoading", &LoadingCallButton::toCallAfterLoading);
    t.Field("loadingPanelShowHide", &LoadingCallButton::loadingPanelShowHide);
    t.Field("textToDisplayLoading", &LoadingCallButton::textToDisplayLoading);
    t.Method("CallLoadingPanel", static_cast<void (LoadingCallButton::*)()>(&LoadingCallButton::CallLoadingPanel));
    t.Method("CallLoadingPanelFor",
             static_cast<void (LoadingCallButton::*)(float)>(&LoadingCallButton::CallLoadingPanel));
}

LoadingPanelShowHide* LoadingCallButton::Panel() {
    // Looked up on first use and then kept; Instance() returns null when there is no current
    // World, and both callers then skip the action too.
    if (!loadingPanelShowHide) loadingPanelShowHide = LoadingPanelShowHide::Instance();
    return loadingPanelShowHide.get();
}

void LoadingCallButton::CallLoadingPanel() {
    LoadingPanelShowHide* panel = Panel();
    if (!panel) return;
    panel->ShowPanel(textToDisplayLoading);
    Invoke(
        kAfterLoadingCall, [this] { toCallAfterLoading.Invoke(); }, panel->showTime);
}

void LoadingCallButton::CallLoadingPanel(float time) {
    LoadingPanelShowHide* panel = Panel();
    if (!panel) return;
    // This overload passes no caption, so the overlay keeps the text it already has.
    panel->ShowPanel(time);
    Invoke(
        kAfterLoadingCall, [this] { toCallAfterLoading.Invoke(); }, time);
}

}  // namespace nr
