#pragma once
// Field codecs that need the full object model: references, templates, actions.
#include "platform/object/GameObject.h"
#include "platform/object/SceneAction.h"
#include "platform/object/TemplateRef.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

namespace codec {
// Reads a path written as "A/B" or {"ref": "A/B"}; empty for null.
std::string ReadPath(const nlohmann::json& v, LoadContext& ctx);
// Resolves the path (after the tree is built) or fails naming it.
GameObject* ResolvePath(const std::string& path, LoadContext& ctx);
void ReadAction(SceneAction& a, const nlohmann::json& v, LoadContext& ctx);
nlohmann::json WritePath(const GameObject* go);
}  // namespace codec

template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* Kind() { return "object reference"; }
    static void Read(Ref<GameObject>& f, const nlohmann::json& v, LoadContext& ctx) {
        std::string path = codec::ReadPath(v, ctx);
        f.reset();
        if (path.empty()) return;
        Ref<GameObject>* slot = &f;
        ctx.Defer([slot, path, &ctx] { *slot = codec::ResolvePath(path, ctx); });
    }
    static nlohmann::json Write(const Ref<GameObject>& f) { return codec::WritePath(f.get()); }
};

// A component reference: the path of an object that carries the component.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* Kind() { return "component reference"; }
    static void Read(Ref<T>& f, const nlohmann::json& v, LoadContext& ctx) {
        std::string path = codec::ReadPath(v, ctx);
        f.reset();
        if (path.empty()) return;
        Ref<T>* slot = &f;
        ctx.Defer([slot, path, &ctx] {
            GameObject* go = codec::ResolvePath(path, ctx);
            T* c = go->GetComponent<T>();
            if (!c) ctx.Fail("object \"" + path + "\" has no component of the referenced type");
            *slot = c;
        });
    }
    static nlohmann::json Write(const Ref<T>& f) { return codec::WritePath(f ? f->gameObject() : nullptr); }
};

template <>
struct FieldCodec<TemplateRef> {
    static const char* Kind() { return "template"; }
    static void Read(TemplateRef& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const TemplateRef& f) {
        return f.name.empty() ? nlohmann::json() : nlohmann::json(f.name);
    }
};

template <>
struct FieldCodec<SceneAction> {
    static const char* Kind() { return "action"; }
    static void Read(SceneAction& f, const nlohmann::json& v, LoadContext& ctx) { codec::ReadAction(f, v, ctx); }
    static nlohmann::json Write(const SceneAction& f);
};

// An event is written as a list of actions.
template <>
struct FieldCodec<SceneEvent> {
    static const char* Kind() { return "event"; }
    static void Read(SceneEvent& f, const nlohmann::json& v, LoadContext& ctx) {
        FieldCodec<std::vector<SceneAction>>::Read(f.actions, v, ctx);
    }
    static nlohmann::json Write(const SceneEvent& f) { return FieldCodec<std::vector<SceneAction>>::Write(f.actions); }
};

template <ReflectedStruct S>
const std::vector<FieldInfo>& FieldCodec<S>::Fields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> v;
        StructBuilder<S> b(v);
        S::Reflect(b);
        return v;
    }();
    return fields;
}

}  // namespace nr
