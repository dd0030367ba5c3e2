/*
 * Converts a TweenValue to and from JSON, choosing the form by the JSON kind.
 */
#include "platform/tween/TweenValue.h"

namespace nr {

void FieldCodec<TweenValue>::Read(TweenValue& f, const nlohmann::json& v, LoadContext& ctx) {
    // Clearing first means null leaves a value whose set() is false.
    f = TweenValue{};
    if (v.is_null()) return;
    if (v.is_number()) {
        f.v[0] = codec::ReadFloat(v, ctx);
        f.count = 1;
        return;
    }
    if (v.is_array()) {
        // f.v has four slots, so a longer list must not reach the loop.
        if (v.empty() || v.size() > 4) codec::WrongKind(v, "one to four numbers", ctx);
        for (size_t i = 0; i < v.size(); ++i) f.v[i] = codec::ReadFloat(v[i], ctx);
        f.count = static_cast<int>(v.size());
        return;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // A leading '#' always means a colour; other strings, even empty ones, are text.
        if (!s.empty() && s[0] == '#') {
            f.color = codec::ReadColor(v, ctx);
            f.isColor = true;
        } else {
            f.text = s;
            f.isText = true;
        }
        return;
    }
    codec::WrongKind(v, "a number, a list of numbers, a colour or a text", ctx);
}

nlohmann::json FieldCodec<TweenValue>::Write(const TweenValue& f) {
    if (f.isText) return f.text;
    // Read takes these four numbers back as a list, from which AsColor gives the same colour.
    if (f.isColor) return {f.color.r, f.color.g, f.color.b, f.color.a};
    if (f.count == 0) return nullptr;
    if (f.count == 1) return f.v[0];
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < f.count; ++i) a.push_back(f.v[i]);
    return a;
}

}  // namespace nr
