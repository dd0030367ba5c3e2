#pragma once
#include "core/GameAsset.h"

namespace nr {

// A shared value of type T that scene objects read and write; nothing persists it, so it holds
// whatever was last set during the run (or the asset file's "value").
template <class T>
class ValueAsset : public GameAsset {
public:
    T value{};

    T GetValue() const { return value; }
    void SetValue(T input) { value = input; }

    void ReadData(const nlohmann::json& data, LoadContext& ctx) override {
        nlohmann::json rest = data;
        if (rest.contains("value")) {
            ctx.field = "value";
            FieldCodec<T>::Read(value, rest["value"], ctx);
            rest.erase("value");
            ctx.field.clear();
        }
        GameAsset::ReadData(rest, ctx);
    }
};

}  // namespace nr
