#pragma once
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"

namespace nr {

// Implemented by UI components that take pointer events. The event system sends an event to
// the nearest object, from the one under the pointer up through its parents, that has an active
// component handling it, and there to every such component.
class UiEventHandler {
public:
    virtual ~UiEventHandler() = default;
    virtual bool HandlesUiEvent(UiEvent e) const = 0;
    virtual void OnUiEvent(UiEvent e, PointerEventData& data) = 0;
};

}  // namespace nr
