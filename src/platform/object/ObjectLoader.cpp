/*
 * Turns JSON descriptions into staged object trees and live trees back into JSON. Scenes, template
 * instances and clones all go through BuildObject, which reads header, pose, components and
 * children, and recurses for nested objects and templates. Errors are thrown through a LoadContext
 * whose path, component and field are updated as the walk proceeds. References wait as fix-ups
 * until their tree exists, so RunFixups has to follow the build and come before CommitStaged.
 * Parsed templates are shared by all loaders through a static cache, while the chain of templates
 * being built belongs to one loader.
 */
#include "platform/object/ObjectLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/object/Debug.h"
#include "platform/object/JsonText.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"

namespace nr {

namespace {
// TemplateData hands out references into this map. A std::map keeps them valid while nested
// templates insert more entries; clearing the cache ends them.
std::map<std::string, nlohmann::json>& TemplateCache() {
    static std::map<std::string, nlohmann::json> cache;
    return cache;
}

std::map<std::string, ObjectLoader::TemplateSource>& TemplateSources() {
    static std::map<std::string, ObjectLoader::TemplateSource> sources;
    return sources;
}

// Prefixes are tried in sorted order and the first match wins: with "levels/" and "levels/career/"
// both registered, "levels/career/1" gets the source of "levels/".
const ObjectLoader::TemplateSource* SourceFor(const std::string& name) {
    for (const auto& [prefix, source] : TemplateSources())
        if (name.compare(0, prefix.size(), prefix) == 0) return &source;
    return nullptr;
}

// BuildObjectInto refuses keys outside this list, so a misspelt key is an error instead of being
// ignored. A new key has to be added here as well as read. "comment" is accepted and has no
// effect.
const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position",  "rotation",
                             "scale", "components", "children", "template", "overrides", "comment"};

bool IsObjectKey(const std::string& k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

// Resolves a path inside a tree: "." is the root, "A/B" are descendants.
GameObject* FindInTree(GameObject* root, const std::string& path) {
    if (path.empty() || path == ".") return root;
    // A leading "./" is dropped, so "./A/B" and "A/B" reach the same object.
    std::string p = path.rfind("./", 0) == 0 ? path.substr(2) : path;
    Transform* t = root->transform()->Find(p);
    return t ? t->gameObject() : nullptr;
}

// Creates one component, fills its fields and only then attaches it. Until the last line the
// component is owned by the local pointer, so a bad field frees it and the object never carries a
// half-read component.
void ReadComponent(GameObject* go, const nlohmann::json& desc, LoadContext& ctx, World& world) {
    (void)world;
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
        ctx.Fail("a component needs a \"type\" text");
    std::string type = desc["type"].get<std::string>();
    // Set before the lookup so that the unknown type is named in the error.
    ctx.component = type;
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) ctx.Fail("unknown component type");
    // Transform is a registered type, so the lookup alone would not stop it. The object already
    // has its transform, and ReadPose fills it.
    if (type == "Transform") ctx.Fail("the transform is written as position, rotation and scale of the object");
    if (!info->create) ctx.Fail("component type cannot be created from data");
    std::unique_ptr<Component> c = info->create();
    for (auto& [key, value] : desc.items()) {
        if (key == "type" || key == "comment") continue;
        // Where() includes the field, so it must be set before the read: both a failure and a
        // fix-up deferred by the read take their location from it.
        ctx.field = key;
        if (key == "enabled") {
            if (!value.is_boolean()) codec::WrongKind(value, "a boolean", ctx);
            c->SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) ctx.Fail("unknown field");
        f->read(c.get(), value, ctx);
    }
    // Cleared so that later errors and fix-ups of the object are not blamed on this component's
    // last field.
    ctx.field.clear();
    go->AttachComponent(std::move(c));
    ctx.component.clear();
}

// Sets the local pose. A missing key leaves the current value alone, which lets a template
// placement or an override change just the parts it names.
void ReadPose(GameObject* go, const nlohmann::json& desc, LoadContext& ctx) {
    Transform* t = go->transform();
    if (desc.contains("position")) {
        ctx.field = "position";
        Vector3 p;
        FieldCodec<Vector3>::Read(p, desc["position"], ctx);
        t->SetLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        ctx.field = "rotation";
        Quaternion q;
        FieldCodec<Quaternion>::Read(q, desc["rotation"], ctx);
        t->SetLocalRotation(q);
    }
    if (desc.contains("scale")) {
        ctx.field = "scale";
        const auto& s = desc["scale"];
        Vector3 v;
        // A single number scales all axes alike: 2 gives (2, 2, 2).
        if (s.is_number()) v = Vector3::one() * codec::ReadFloat(s, ctx);
        else FieldCodec<Vector3>::Read(v, s, ctx);
        t->SetLocalScale(v);
    }
    ctx.field.clear();
}

// Reads name, tag, layer and active state. As with the pose, missing keys keep what the object
// has, so the same code serves new objects, template placements and overrides. Tags and layer
// names are checked against the project settings, which must therefore be loaded first.
void ReadHeader(GameObject* go, const nlohmann::json& desc, LoadContext& ctx) {
    if (desc.contains("name")) {
        if (!desc["name"].is_string()) {
            ctx.field = "name";
            codec::WrongKind(desc["name"], "a text", ctx);
        }
        go->name = desc["name"].get<std::string>();
    }
    if (desc.contains("tag")) {
        ctx.field = "tag";
        if (!desc["tag"].is_string()) codec::WrongKind(desc["tag"], "a text", ctx);
        go->tag = desc["tag"].get<std::string>();
        if (!ProjectSettings::Get().HasTag(go->tag)) ctx.Fail("tag \"" + go->tag + "\" is not in the project settings");
    }
    if (desc.contains("layer")) {
        ctx.field = "layer";
        const auto& l = desc["layer"];
        if (l.is_string()) {
            // LayerFromName gives -1 for an unknown or empty name.
            int n = ProjectSettings::Get().LayerFromName(l.get<std::string>());
            if (n < 0) ctx.Fail("layer \"" + l.get<std::string>() + "\" is not in the project settings");
            go->layer = n;
        } else {
            int n = codec::ReadInt(l, ctx);
            if (n < 0 || n > 31) ctx.Fail("layer must be 0..31");
            go->layer = n;
        }
    }
    if (desc.contains("active")) {
        ctx.field = "active";
        if (!desc["active"].is_boolean()) codec::WrongKind(desc["active"], "a boolean", ctx);
        go->SetActive(desc["active"].get<bool>());
    }
    ctx.field.clear();
}
}  // namespace

nlohmann::json ObjectLoader::ReadJsonFile(const std::string& path) { return JsonText::ReadFile(path); }

// Returns the cached description, or builds and caches it. Nothing is cached when loading throws,
// so the next call tries again. The reference is good until the cache is cleared, which
// registering a template source also does.
const nlohmann::json& ObjectLoader::TemplateData(const std::string& name) {
    auto& cache = TemplateCache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // The test covers ".." anywhere in the name, so "bikes/../x" is refused as well as "../x".
    if (name.find("..") != std::string::npos || (!name.empty() && name[0] == '/'))
        throw LoadError("template \"" + name + "\": names stay inside assets/templates/");
    // The path is worked out even when a source builds the data, because the error below names it.
    std::string path = TemplateFile(name);
    const TemplateSource* source = SourceFor(name);
    nlohmann::json j = source ? source->build(name) : ReadJsonFile(path);
    if (!j.is_object()) throw LoadError(path + ": a template is one object description");
    return cache.emplace(name, std::move(j)).first->second;
}

void ObjectLoader::ClearTemplateCache() { TemplateCache().clear(); }

void ObjectLoader::RegisterTemplateSource(const std::string& prefix, TemplateSource source) {
    TemplateSources()[prefix] = std::move(source);
    // Templates cached under this prefix may come from files or from the replaced source, so they
    // have to be built again.
    ClearTemplateCache();
}

std::string ObjectLoader::TemplateFile(const std::string& name) {
    // A source without a file function falls through to the assets path.
    if (const TemplateSource* source = SourceFor(name); source && source->file) return source->file(name);
    return AssetPaths::Resolve("templates/" + name + ".json");
}

// Only parsed templates are dropped; registered sources stay.
NR_STATIC_RESET(ObjectLoaderCache, { ObjectLoader::ClearTemplateCache(); });

GameObject* ObjectLoader::BuildObject(const nlohmann::json& desc, Transform* parent, LoadContext& ctx) {
    if (parent) return BuildObjectInto(desc, parent, ctx);
    // A root that fails half-way is removed whole.
    size_t before = world_.roots().size();
    try {
        return BuildObjectInto(desc, nullptr, ctx);
    } catch (...) {
        // Roots past the old count are the ones this call added: with 3 before and 5 now, those at
        // index 3 and 4. They are copied out so that discarding does not walk the world's own
        // list, and the min keeps the start inside the list should it have shrunk.
        std::vector<GameObject*> added(world_.roots().begin() + std::min(before, world_.roots().size()),
                                       world_.roots().end());
        for (GameObject* r : added) world_.DiscardStaged(r);
        throw;
    }
}

// Builds one object and its subtree. A description either places a template, changed through
// header, pose and overrides, or creates a new object with its own components; both forms may add
// children. The context's object path is extended for the subtree and put back on success. On a
// throw it is left as it is, since the message has already been made.
GameObject* ObjectLoader::BuildObjectInto(const nlohmann::json& desc, Transform* parent, LoadContext& ctx) {
    std::string savedPath = ctx.objectPath;
    if (!desc.is_object()) ctx.Fail("an object description must be a JSON object");
    // Read ahead of ReadHeader because errors raised before the object exists still need a name
    // for their path. A name of the wrong kind counts as empty here and is rejected in ReadHeader.
    std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
    // Keys are checked before anything is created.
    for (auto& [key, value] : desc.items())
        if (!IsObjectKey(key)) {
            ctx.objectPath = savedPath.empty() ? name : savedPath + "/" + name;
            ctx.Fail("unknown key \"" + key + "\"");
        }

    GameObject* go = nullptr;
    if (desc.contains("template")) {
        if (!desc["template"].is_string()) ctx.Fail("\"template\" must be a template name");
        std::string tname = desc["template"].get<std::string>();
        const nlohmann::json* tdesc = nullptr;
        try {
            tdesc = &TemplateData(tname);
        } catch (const LoadError& e) {
            ctx.objectPath = savedPath.empty() ? name : savedPath + "/" + name;
            // Wraps the template's own error in the location of the placement, so the message
            // shows both the broken source and who asked for it.
            ctx.Fail(std::string("template \"") + tname + "\": " + e.what());
        }
        // A template may place templates, but never itself, and only so deep.
        if (std::find(templateChain_.begin(), templateChain_.end(), tname) != templateChain_.end()) {
            // Spells out the loop for the message: if "a" places "b" and "b" places "a", it reads
            // "a -> b -> a".
            std::string chain;
            for (const auto& t : templateChain_) chain += t + " -> ";
            ctx.objectPath = savedPath.empty() ? name : savedPath + "/" + name;
            ctx.Fail("template \"" + tname + "\" places itself: " + chain + tname);
        }
        // The chain does not hold the new name yet, so 16 nested templates pass and the 17th is
        // refused.
        if (static_cast<int>(templateChain_.size()) >= kMaxTemplateDepth) {
            ctx.objectPath = savedPath.empty() ? name : savedPath + "/" + name;
            ctx.Fail("templates placed inside each other deeper than " + std::to_string(kMaxTemplateDepth));
        }
        templateChain_.push_back(tname);
        // Takes the name off the chain when this block ends, by a throw too; a name left behind
        // would make later placements look like loops. Overrides are applied while it is still on
        // the chain. The placement's own "children" are built after it is gone, so they may place
        // the same template again.
        struct Pop {
            std::vector<std::string>& chain;
            ~Pop() { chain.pop_back(); }
        } pop{templateChain_};
        // The template is its own file: its references are relative to its root.
        LoadContext tctx;
        tctx.file = TemplateFile(tname);
        GameObject* troot = nullptr;
        // Captures troot by reference because it is null until BuildObject returns. Paths are
        // looked up after that, in RunFixups.
        tctx.resolvePath = [&troot](const std::string& p) { return troot ? FindInTree(troot, p) : nullptr; };
        troot = BuildObject(*tdesc, parent, tctx);
        // Must run before the placement's header and overrides, so that the template's references
        // are resolved in the tree as its file describes it, before anything is renamed or added.
        tctx.RunFixups();
        go = troot;
        ctx.objectPath = savedPath.empty() ? go->name : savedPath + "/" + go->name;
        ReadHeader(go, desc, ctx);
        // ReadHeader may have renamed the object, so the path is made again: a template root
        // "Bike" placed under "Grid" as "Rival" goes from "Grid/Bike" to "Grid/Rival".
        ctx.objectPath = savedPath.empty() ? go->name : savedPath + "/" + go->name;
        ReadPose(go, desc, ctx);
        if (desc.contains("components")) ctx.Fail("a template placement changes components through \"overrides\"");
        if (desc.contains("overrides")) ApplyOverrides(go, desc["overrides"], ctx);
    } else {
        // Created empty and staged; header, pose and components are filled in afterwards.
        go = world_.CreateStagedObject(name.empty() ? "GameObject" : name, parent);
        ctx.objectPath = savedPath.empty() ? go->name : savedPath + "/" + go->name;
        ReadHeader(go, desc, ctx);
        ReadPose(go, desc, ctx);
        if (desc.contains("overrides")) ctx.Fail("\"overrides\" belong to template placements");
        if (desc.contains("components")) {
            const auto& comps = desc["components"];
            if (!comps.is_array()) ctx.Fail("\"components\" must be a list");
            for (const auto& cd : comps) ReadComponent(go, cd, ctx, world_);
        }
    }
    if (desc.contains("children")) {
        const auto& kids = desc["children"];
        if (!kids.is_array()) ctx.Fail("\"children\" must be a list");
        // Children of a placement join those from the template. They use the placing context, so
        // their references are resolved by the placing file, not by the template.
        for (const auto& kd : kids) BuildObject(kd, go->transform(), ctx);
    }
    // The next sibling builds its path from the parent's again.
    ctx.objectPath = savedPath;
    return go;
}

// Changes a freshly built template tree. Entries are applied in list order, each to the tree the
// earlier ones left. Within an entry the order is header, pose, added components, added children,
// then the fields of a named component.
void ObjectLoader::ApplyOverrides(GameObject* root, const nlohmann::json& overrides, LoadContext& ctx) {
    if (!overrides.is_array()) ctx.Fail("\"overrides\" must be a list");
    std::string base = ctx.objectPath;
    for (const auto& o : overrides) {
        if (!o.is_object()) ctx.Fail("an override is an object {path, component, fields} or {path, active}");
        // Without a path the entry is about the template's root.
        std::string path = o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : ".";
        GameObject* target = FindInTree(root, path);
        // Set before the null check so that the error names the path that was not found.
        ctx.objectPath = base + (path == "." ? "" : "/" + path);
        if (!target) ctx.Fail("override names no object in the template");
        for (auto& [key, v] : o.items())
            if (key != "path" && key != "component" && key != "fields" && key != "active" && key != "name" &&
                key != "position" && key != "rotation" && key != "scale" && key != "tag" && key != "layer" &&
                key != "add" && key != "children")
                ctx.Fail("unknown key \"" + key + "\" in an override");
        ReadHeader(target, o, ctx);
        ReadPose(target, o, ctx);
        if (o.contains("add")) {
            // Components added by the placement.
            if (!o["add"].is_array()) ctx.Fail("\"add\" must be a list of components");
            // Comes before "component" is handled, so one entry can add a component and then
            // address it.
            for (const auto& cd : o["add"]) ReadComponent(target, cd, ctx, world_);
        }
        if (o.contains("children")) {
            // Objects added by the placement under one of the template's objects (a rider on a
            // bike's seat); their references resolve in the placing file, like the placement's own.
            if (!o["children"].is_array()) ctx.Fail("\"children\" must be a list of objects");
            for (const auto& kd : o["children"]) BuildObject(kd, target->transform(), ctx);
            ctx.objectPath = base + (path == "." ? "" : "/" + path);
        }
        if (o.contains("component")) {
            if (!o["component"].is_string()) ctx.Fail("override component must be a type name");
            std::string type = o["component"].get<std::string>();
            ctx.component = type;
            Component* c = target->GetComponentByName(type);
            if (!c) ctx.Fail("the template object has no such component");
            // The conditional makes a temporary copy, which the reference keeps alive to the end
            // of this block. Without "fields" it is an empty object and the loop does nothing.
            const auto& fields = o.contains("fields") ? o["fields"] : nlohmann::json::object();
            if (!fields.is_object()) ctx.Fail("override fields must be an object");
            for (auto& [key, value] : fields.items()) {
                ctx.field = key;
                if (key == "enabled") {
                    if (!value.is_boolean()) codec::WrongKind(value, "a boolean", ctx);
                    c->SetEnabled(value.get<bool>());
                    continue;
                }
                // A component without type info has no registered fields, so any key except
                // "enabled" is reported as unknown.
                const FieldInfo* f = c->typeInfo() ? c->typeInfo()->FindField(key) : nullptr;
                if (!f) ctx.Fail("unknown field");
                f->read(c, value, ctx);
            }
            ctx.field.clear();
            ctx.component.clear();
        }
    }
    ctx.objectPath = base;
}

// Builds the roots in file order and then resolves their references, so an object may refer to a
// root listed after it. The returned roots are still staged; making them live is up to the caller.
std::vector<GameObject*> ObjectLoader::BuildScene(const nlohmann::json& scene, LoadContext& ctx) {
    if (!scene.is_object()) ctx.Fail("a scene file is an object with \"objects\"");
    for (auto& [key, v] : scene.items())
        if (key != "name" && key != "objects" && key != "comment") ctx.Fail("unknown key \"" + key + "\" in a scene");
    std::vector<GameObject*> roots;
    // The first part of a path picks the root and the rest is searched below it: "Track/Gate/Post"
    // looks for "Gate/Post" under "Track". If two roots share a name, the first one is used. The
    // list is captured by reference, so roots added later are seen.
    auto resolve = [&roots](const std::string& p) -> GameObject* {
        size_t slash = p.find('/');
        std::string rootName = p.substr(0, slash);
        for (GameObject* r : roots)
            if (r->name == rootName) return slash == std::string::npos ? r : FindInTree(r, p.substr(slash + 1));
        return nullptr;
    };
    ctx.resolvePath = resolve;
    try {
        if (scene.contains("objects")) {
            if (!scene["objects"].is_array()) ctx.Fail("\"objects\" must be a list");
            for (const auto& od : scene["objects"]) roots.push_back(BuildObject(od, nullptr, ctx));
        }
        ctx.RunFixups();
    } catch (...) {
        // BuildObject has already removed the root that failed; these are the finished ones before
        // it.
        for (GameObject* r : roots) world_.DiscardStaged(r);
        throw;
    }
    return roots;
}

GameObject* ObjectLoader::InstantiateTemplate(const std::string& name, const Vector3& pos, const Quaternion& rot,
                                              Transform* parent, const nlohmann::json* placement) {
    // Works on a copy, so the caller's placement is not changed when the template name is written
    // into it.
    nlohmann::json desc = placement ? *placement : nlohmann::json::object();
    desc["template"] = name;
    LoadContext ctx;
    ctx.file = "instance of " + name;
    GameObject* go = nullptr;
    try {
        go = BuildObject(desc, parent, ctx);
        ctx.RunFixups();
    } catch (...) {
        // Still null if BuildObject threw, so this discards a finished tree whose fix-up failed.
        if (go) world_.DiscardStaged(go);
        throw;
    }
    // Replaces a position or rotation given in the placement; a scale given there stays. It comes
    // before the commit so that the object goes live in its final pose.
    go->transform()->SetPositionAndRotation(pos, rot);
    world_.CommitStaged(go);
    return go;
}

// Writes the same shape that BuildObject reads, with the local pose, and recurses through the
// children. Clone depends on the two matching: a key written here must also be in kObjectKeys.
nlohmann::json ObjectLoader::Serialize(const GameObject* root) {
    nlohmann::json o;
    const Transform* t = root->transform();
    o["name"] = root->name;
    o["tag"] = root->tag;
    o["layer"] = root->layer;
    o["active"] = root->activeSelf();
    o["position"] = FieldCodec<Vector3>::Write(t->localPosition());
    o["rotation"] = FieldCodec<Quaternion>::Write(t->localRotation());
    o["scale"] = FieldCodec<Vector3>::Write(t->localScale());
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : root->components()) {
        // The pose is written above, and ReadComponent refuses a component of type "Transform".
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->create) continue;  // helpers created in code are not copied
        nlohmann::json cd;
        cd["type"] = info->name;
        cd["enabled"] = static_cast<bool>(c->enabled);
        for (auto& f : info->fields) cd[f.name] = f.write(c.get());
        comps.push_back(std::move(cd));
    }
    o["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    for (Transform* c : t->children()) kids.push_back(Serialize(c->gameObject()));
    o["children"] = std::move(kids);
    return o;
}

// Copies by writing the original as data and building that data again, so only registered fields
// carry over.
GameObject* ObjectLoader::Clone(const GameObject* original, Transform* parent) {
    nlohmann::json desc = Serialize(original);
    std::string origPath = original->transform()->Path();
    LoadContext ctx;
    ctx.file = "copy of " + origPath;
    GameObject* copy = nullptr;
    // References into the original tree point at the copy; others stay where they were.
    ctx.resolvePath = [&copy, origPath](const std::string& p) -> GameObject* {
        if (!copy) return nullptr;
        if (p == origPath) return copy;
        // The added slash keeps neighbours apart: for the original "Garage/Bike", the path
        // "Garage/Bike/Seat" becomes "Seat" in the copy, while "Garage/Bike2" does not match.
        if (p.rfind(origPath + "/", 0) == 0) return FindInTree(copy, p.substr(origPath.size() + 1));
        return nullptr;
    };
    try {
        copy = BuildObject(desc, parent, ctx);
        copy->name = original->name + "(Clone)";
        // Paths were written with the original's name; resolve with it, then rename.
        copy->name = original->name;
        ctx.RunFixups();
        copy->name = original->name + "(Clone)";
    } catch (...) {
        if (copy) world_.DiscardStaged(copy);
        throw;
    }
    // The data holds the local pose, which a copy without a parent would use as its world pose. An
    // original at local x 2 under a parent at x 10 would be copied to 2 instead of 12. With a
    // parent given, the local pose is kept relative to it.
    if (!parent)
        copy->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    // Last, so that the copy goes live with its references, name and pose settled.
    world_.CommitStaged(copy);
    return copy;
}

}  // namespace nr
