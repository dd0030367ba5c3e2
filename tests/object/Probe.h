/*
 * Provides a component that writes its lifecycle hooks to one static log, plus helpers to register
 * it and count entries. Tests clear the log, drive a world and then read the log back.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr::test {

// Records every lifecycle call as "label:Hook" in one shared log.
class Probe : public Component {
    NR_COMPONENT(Probe, Component);

public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string label = "p";
    int counter = 0;
    float speed = 0;
    // Runs after the Update entry is written, so hooks it triggers are logged behind it. It is not
    // reflected below, so only code sets it.
    std::function<void()> onUpdate;

    void Awake() override { Log().push_back(label + ":Awake"); }
    void OnEnable() override { Log().push_back(label + ":OnEnable"); }
    void Start() override { Log().push_back(label + ":Start"); }
    void Update() override {
        Log().push_back(label + ":Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { Log().push_back(label + ":FixedUpdate"); }
    void LateUpdate() override { Log().push_back(label + ":LateUpdate"); }
    void OnDisable() override { Log().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Log().push_back(label + ":OnDestroy"); }
    void Bump() { ++counter; }
    void Add(int n) { counter += n; }
    void SetSpeed(float s) { speed = s; }
};

inline void Probe::Reflect(TypeBuilder<Probe>& t) {
    // Scene JSON uses these strings as keys, so renaming one breaks scenes that set it.
    t.Field("label", &Probe::label).Field("counter", &Probe::counter).Field("speed", &Probe::speed);
    t.Method("Bump", &Probe::Bump).Method("Add", &Probe::Add).Method("SetSpeed", &Probe::SetSpeed);
}

inline void RegisterProbe() { TypeRegistry::Get().Add<Probe>(); }

// Counts hooks of one kind in the log.
inline int CountLog(const std::string& entry) {
    int n = 0;
    // Whole entries are compared, so "a:Update" does not count "a:FixedUpdate"; each match adds 1.
    for (auto& e : Probe::Log()) n += e == entry;
    return n;
}

}  // namespace nr::test
