#pragma once
#include <string>

#include "platform/object/SceneAction.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayoutClient.h"

namespace nr {

// What an input field accepts.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };

// A one-line text entry. A press focuses it and puts the caret at the nearest character;
// typed text (the UI system's text input) goes in at the caret, up to characterLimit
// characters (0: no limit); Backspace, Delete, Left, Right, Home and End edit; Return submits
// (onSubmit, then onEndEdit) and Escape gives the text back as it was before editing
// (onEndEdit). Pressing anywhere else ends editing too. onValueChanged passes every change.
class InputField : public Selectable, public UiLayoutClient {
    NR_COMPONENT(InputField, Selectable);

public:
    std::string text;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 3.0f;       // reference units
    bool readOnly = false;
    SceneEvent onValueChanged;
    SceneEvent onEndEdit;
    SceneEvent onSubmit;

    bool isFocused() const { return focused_; }
    // Caret place in characters (code points) from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int index);
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    void ActivateInputField();
    void DeactivateInputField();

    // Editing, forwarded by the UI system while focused.
    void InsertText(const std::string& utf8);
    void HandleKey(EditKey key);

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;
    void OnUiLayout() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Accepts(uint32_t codepoint, const std::u32string& current, size_t at) const;
    void Changed();
    void EndEdit(bool submit, bool cancel);
    std::u32string Chars() const;
    void Store(const std::u32string& chars);

    bool focused_ = false;
    int caret_ = 0;
    std::string original_;
    double blinkStart_ = 0;
};

}  // namespace nr
