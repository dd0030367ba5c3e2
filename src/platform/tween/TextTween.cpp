/*
 * Writes a growing prefix of the end text over the starting text, with lengths counted in visible
 * characters by RichText, and hands the result to the setter on every Apply.
 */
#include "platform/tween/TextTween.h"

#include <cmath>

#include "platform/ui/RichText.h"

namespace nr {

std::shared_ptr<TextTween> TextTween::Create(Getter getter, Setter setter, std::string endValue, float duration,
                                             bool richText) {
    return std::shared_ptr<TextTween>(
        new TextTween(std::move(getter), std::move(setter), std::move(endValue), duration, richText));
}

TextTween::TextTween(Getter getter, Setter setter, std::string endValue, float duration, bool richText)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(endValue)), rich_(richText) {
    duration_ = duration > 0 ? duration : 0;
    endLength_ = RichText::VisibleLength(end_, rich_);
}

std::shared_ptr<TextTween> TextTween::From(const std::string& fromValue) {
    // Marking the values as set keeps Startup from replacing this text with the getter's.
    start_ = fromValue;
    valuesSet_ = true;
    setter_(start_);
    return std::static_pointer_cast<TextTween>(shared_from_this());
}

void TextTween::Startup() {
    if (valuesSet_) return;
    start_ = getter_();
    valuesSet_ = true;
}

// The loop number is unused, so Incremental loops type the same text again.
void TextTween::Apply(float local, int) {
    float p = EasedProgress(local);
    // A character appears once its share of the time has passed.
    size_t n = static_cast<size_t>(std::floor(p * static_cast<float>(endLength_) + 1e-4f));
    // Curves that overshoot, such as OutBack, can ask for more characters than there are.
    if (n > endLength_) n = endLength_;
    std::string out = RichText::VisiblePrefix(end_, n, rich_);
    // With plain texts "abcdef" and "XYZ" and n = 2, this shows "XY" followed by "cdef".
    if (RichText::VisibleLength(start_, rich_) > n)
        out += start_.substr(RichText::VisiblePrefix(start_, n, rich_).size());
    setter_(out);
}

}  // namespace nr
