#pragma once
#include <string>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace nr {

// The cash counter with the header's settings and back buttons. The count follows the store
// every frame; a change rolls up (or down) to the new amount over countSeconds.
class CashHeaderController : public Component {
    NR_COMPONENT(CashHeaderController, Component);

public:
    Ref<Text> CashText;
    float countSeconds = 0.8f;  // s for a change to roll to the stored amount

    void OpenSettingsPanel();
    void BackToMainPanel();
    // The amount on show (rolling towards the stored cash).
    long long shownCash() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    long long shown_ = 0;
    long long from_ = 0;
    long long to_ = 0;
    float clock_ = 0.0f;
    bool started_ = false;
};

}  // namespace nr
