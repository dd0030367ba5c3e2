#pragma once
#include <string>

#include "platform/math/Math.h"
#include "platform/object/FieldCodec.h"

namespace nr {

// A start or end value of an authored tween, as scene data writes it: a number (0.5), a list
// of two to four numbers ([1.2, 1.2, 1]), a colour ("#FF8800" or "#FF880080") or a text
// ("GO!"). Which one a tween needs depends on its kind; a single number used as a vector
// fills every component (uniform scale).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    int count = 0;
    bool isColor = false;
    bool isText = false;
    Color color;
    std::string text;

    bool set() const { return count > 0 || isColor || isText; }
    float AsFloat() const { return isColor ? color.a : v[0]; }
    Vector2 AsVector2() const { return count == 1 ? Vector2{v[0], v[0]} : Vector2{v[0], v[1]}; }
    Vector3 AsVector3() const { return count == 1 ? Vector3{v[0], v[0], v[0]} : Vector3{v[0], v[1], v[2]}; }
    Color AsColor() const {
        if (isColor) return color;
        if (count >= 3) return {v[0], v[1], v[2], count == 4 ? v[3] : 1.0f};
        return {1, 1, 1, v[0]};
    }
};

template <>
struct FieldCodec<TweenValue> {
    static const char* Kind() { return "tween value"; }
    static void Read(TweenValue& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const TweenValue& f);
};

}  // namespace nr
