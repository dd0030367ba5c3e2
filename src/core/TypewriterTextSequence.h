#pragma once
#include <string>
#include <vector>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace nr {

// Types a list of texts one after another into one text element, then raises onCompleteSequence.
class TypewriterTextSequence : public Component {
    NR_COMPONENT(TypewriterTextSequence, Component);

public:
    std::vector<std::string> toShow;
    Ref<Text> toAnimateText;
    float multiplier = 0.05f;   // s per character typed
    float delayBetween = 0.5f;  // s the full text stays before the next one starts
    SceneEvent onCompleteSequence;
    int counterText = 0;         // index of the text being typed
    bool toStartOnShow = false;  // start with toShow whenever switched on
    TweenPtr theTextTween;
    bool alreadyStarted = false;

    void Initiate();
    // Types `toDispl` from its first text; a sequence already running finishes its current text
    // at once and starts over.
    void Initiate(const std::vector<std::string>& toDispl);

    // Seconds the text at `index` takes to type.
    float TypeSeconds(size_t index) const;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlayCurrent();
};

}  // namespace nr
