#pragma once
#include <string>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class LoadingPanelShowHide;

// A button action delayed behind the loading overlay: the overlay shows, and when its time is
// up toCallAfterLoading runs.
class LoadingCallButton : public Component {
    NR_COMPONENT(LoadingCallButton, Component);

public:
    SceneEvent toCallAfterLoading;
    Ref<LoadingPanelShowHide> loadingPanelShowHide;  // the overlay kept across scenes unless set
    std::string textToDisplayLoading = "Loading...";

    // Shows the overlay with textToDisplayLoading for its showTime, then runs the action.
    void CallLoadingPanel();
    // Shows the overlay for `time` seconds, then runs the action.
    void CallLoadingPanel(float time);

private:
    LoadingPanelShowHide* Panel();
};

}  // namespace nr
