#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Tween.h"

namespace nr {

// A typewriter: the text is written out character by character over the duration (with rich
// text, tags count as no time and are never cut in half). Characters of the starting text
// beyond the typed part stay visible until typed over.
class TextTween : public Tween {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    static std::shared_ptr<TextTween> Create(Getter getter, Setter setter, std::string endValue, float duration,
                                             bool richText = true);
    // Types from `fromValue` instead of the text at the start (applied at once).
    std::shared_ptr<TextTween> From(const std::string& fromValue);

    const std::string& endValue() const { return end_; }

protected:
    TextTween(Getter getter, Setter setter, std::string endValue, float duration, bool richText);
    void Startup() override;
    void Apply(float local, int loop) override;

private:
    Getter getter_;
    Setter setter_;
    std::string start_, end_;
    size_t endLength_ = 0;
    bool rich_ = true;
    bool valuesSet_ = false;
};

}  // namespace nr
