/*
 * Holds a line of UTF-8 text with its caret and shows both through a Text component. Edits decode
 * the text into code points with Chars, change that copy at caret_ and write it back with Store,
 * so caret_ counts code points and not bytes. Focus gates typing: ActivateInputField takes it and
 * saves the text in original_, and EndEdit drops it and sends the closing events. OnUiLayout
 * copies text and caret to the display, so the editing methods leave the displayed string alone.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiSystem.h"

namespace nr {

void InputField::Reflect(TypeBuilder<InputField>& t) {
    // The numbers follow the declaration order of InputContentType, so an enumerator added in the
    // middle means renumbering here.
    EnumNames<InputContentType>::Set({{"Standard", 0},
                                      {"IntegerNumber", 1},
                                      {"DecimalNumber", 2},
                                      {"Alphanumeric", 3},
                                      {"Name", 4},
                                      {"Password", 5}});
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caretBlinkRate", &InputField::caretBlinkRate);
    t.Field("caretWidth", &InputField::caretWidth);
    t.Field("readOnly", &InputField::readOnly);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Field("onSubmit", &InputField::onSubmit);
    t.Method("SetText", &InputField::SetText);
    t.Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

std::u32string InputField::Chars() const {
    std::u32string out;
    // DecodeUtf8 moves i itself, by at least one byte even on malformed input, so the loop ends.
    for (size_t i = 0; i < text.size();) out.push_back(RichText::DecodeUtf8(text, i));
    return out;
}

// Replaces the text only; the caller restarts the blink, keeps caret_ in range and calls Changed
// where an event is due.
void InputField::Store(const std::u32string& chars) {
    std::string s;
    for (char32_t c : chars) RichText::AppendUtf8(s, c);
    text = s;
}

void InputField::SetCaretPosition(int index) {
    // A text of n characters has n + 1 caret places, so the size itself is a valid index.
    caret_ = std::clamp(index, 0, static_cast<int>(Chars().size()));
    blinkStart_ = Time::unscaledTime;
}

// Cuts by code points, so the limit never splits a UTF-8 sequence: with a limit of 3, "añb4" (5
// bytes) becomes "añb" (4 bytes). Accepts is not asked, so code can set text that contentType
// would refuse from the keyboard.
void InputField::SetTextWithoutNotify(const std::string& value) {
    std::u32string chars;
    for (size_t i = 0; i < value.size();) chars.push_back(RichText::DecodeUtf8(value, i));
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
        chars.resize(static_cast<size_t>(characterLimit));
    Store(chars);
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
}

void InputField::SetText(const std::string& value) {
    std::string before = text;
    SetTextWithoutNotify(value);
    // Compares the stored result and not the argument: with a limit of 3 and the text "abc",
    // setting "abcd" sends no event.
    if (text != before) Changed();
}

void InputField::Changed() { onValueChanged.Invoke(ActionArg(text)); }

// Judges one code point against the text as it stands before the insertion; at is the caret's
// place in it.
bool InputField::Accepts(uint32_t c, const std::u32string& cur, size_t at) const {
    // Control characters, tab among them, are refused for every content type.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case InputContentType::IntegerNumber:
            // A minus needs the caret at 0 and no other minus in the text: typed at the front of
            // "12" it gives "-12", and a second one is refused.
            return (c >= '0' && c <= '9') || (c == '-' && at == 0 && cur.find(U'-') == std::u32string::npos);
        case InputContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return true;
            if (c == '-') return at == 0 && cur.find(U'-') == std::u32string::npos;
            return c == '.' && cur.find(U'.') == std::u32string::npos;
        case InputContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case InputContentType::Name:
            // Which characters count as letters here follows the C locale in force.
            return std::iswalpha(static_cast<wint_t>(c)) || c == ' ' || c == '\'' || c == '-';
        default:
            return true;
    }
}

void InputField::InsertText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    std::u32string chars = Chars();
    // text is a public field and may have become shorter without caret_ being told.
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t c = RichText::DecodeUtf8(utf8, i);
        if (c == '\n' || c == '\r') {
            HandleKey(EditKey::Submit);
            return;
        }
        // A full field ends the run, whereas a refused character is only skipped: "1a2" typed into
        // an IntegerNumber field gives "12".
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        // Checks against chars as it grows, so "1.2.3" in an empty DecimalNumber field becomes
        // "1.23".
        if (!Accepts(c, chars, static_cast<size_t>(caret_))) continue;
        chars.insert(chars.begin() + caret_, static_cast<char32_t>(c));
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    // One store and one event cover the whole run, however many characters went in.
    Store(chars);
    blinkStart_ = Time::unscaledTime;
    Changed();
}

// readOnly stops only the two erasing keys; moving the caret, submitting and cancelling still
// work.
void InputField::HandleKey(EditKey key) {
    if (!focused_) return;
    std::u32string chars = Chars();
    int n = static_cast<int>(chars.size());
    caret_ = std::clamp(caret_, 0, n);
    bool changed = false;
    switch (key) {
        case EditKey::Backspace:
            if (!readOnly && caret_ > 0) {
                // With "abc" and the caret at 2 this removes the b, and the caret steps back to 1
                // to stay before the c.
                chars.erase(chars.begin() + caret_ - 1);
                --caret_;
                changed = true;
            }
            break;
        case EditKey::Delete:
            if (!readOnly && caret_ < n) {
                chars.erase(chars.begin() + caret_);
                changed = true;
            }
            break;
        case EditKey::Left:
            caret_ = std::max(0, caret_ - 1);
            break;
        case EditKey::Right:
            caret_ = std::min(n, caret_ + 1);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = n;
            break;
        case EditKey::Submit:
            EndEdit(true, false);
            // Returns at once, since nothing is left to store and the field is no longer focused.
            return;
        case EditKey::Cancel:
            EndEdit(false, true);
            return;
    }
    blinkStart_ = Time::unscaledTime;
    if (changed) {
        Store(chars);
        Changed();
    }
}

void InputField::ActivateInputField() {
    // A press on a field already being edited stops here, so original_ keeps the text from before
    // the first edit.
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    original_ = text;
    caret_ = static_cast<int>(Chars().size());
    blinkStart_ = Time::unscaledTime;
    if (World* w = gameObject()->world())
        if (UiSystem* ui = w->GetSystem<UiSystem>()) ui->SetFocus(this);
}

void InputField::DeactivateInputField() { EndEdit(false, false); }

// Every way out of editing ends here. The focus check lets OnDisable, Update and callers end
// editing freely: the closing events go out once per focus.
void InputField::EndEdit(bool submit, bool cancel) {
    if (!focused_) return;
    // Cleared before any event goes out, so a handler that deactivates the field again returns at
    // the check above.
    focused_ = false;
    if (World* w = gameObject()->world())
        if (UiSystem* ui = w->GetSystem<UiSystem>()) ui->ClearFocus(this);
    if (textComponent) textComponent->SetCaret(-1, caretWidth);
    // The old text goes back first, so onEndEdit carries the restored text.
    if (cancel && text != original_) {
        text = original_;
        Changed();
    }
    if (submit) onSubmit.Invoke(ActionArg(text));
    onEndEdit.Invoke(ActionArg(text));
}

bool InputField::HandlesUiEvent(UiEvent e) const { return e == UiEvent::PointerClick || Selectable::HandlesUiEvent(e); }

void InputField::OnUiEvent(UiEvent e, PointerEventData& data) {
    Selectable::OnUiEvent(e, data);
    if (e != UiEvent::PointerDown || !IsInteractable()) return;
    // Must come before the caret is placed, because activation moves the caret to the end. A
    // scripted press leaves it there.
    ActivateInputField();
    if (textComponent && !data.scripted) {
        Vector2 local;
        if (textComponent->GetComponent<RectTransform>() &&
            textComponent->GetComponent<RectTransform>()->ScreenPointToLocal(data.position, local))
            SetCaretPosition(textComponent->CaretIndexAt(local));
    }
}

void InputField::OnDisable() {
    // The typed text is kept, and onEndEdit is sent without onSubmit.
    EndEdit(false, false);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // Interactability can be withdrawn in the middle of an edit, so it is checked on every update.
    if (focused_ && !IsInteractable()) EndEdit(false, false);
}

void InputField::OnUiLayout() {
    Text* t = textComponent.get();
    if (t) {
        // Typed tags must show as plain characters, or caret_ would no longer match the characters
        // drawn.
        t->richText = false;
        std::string shown;
        if (contentType == InputContentType::Password) {
            size_t n = Chars().size();
            // One mark per code point, so caret_ fits the masked text as well.
            for (size_t i = 0; i < n; ++i) shown += "\xE2\x80\xA2";
        } else {
            shown = text;
        }
        if (t->text != shown) t->text = shown;
        // The caret shows in the first half of each blink cycle: at 0.85 blinks per second a cycle
        // lasts about 1.18 s, with the caret on for 0.59 s. Edits and caret moves reset
        // blinkStart_, so it is visible right after them. A rate of 0 or less keeps it on.
        bool on = focused_ &&
                  (caretBlinkRate <= 0 || std::fmod((Time::unscaledTime - blinkStart_) * caretBlinkRate, 1.0) < 0.5);
        t->SetCaret(on ? caret_ : -1, caretWidth);
    }
    if (placeholder) {
        // Depends on the text alone, so the placeholder stays in a focused field until something
        // is typed.
        bool show = text.empty();
        if (static_cast<bool>(placeholder->enabled) != show) placeholder->enabled = show;
    }
}

}  // namespace nr
