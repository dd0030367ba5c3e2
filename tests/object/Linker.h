#pragma once
#include "object/Probe.h"

namespace nr::test {

// Holds references of each kind so loader tests can check their resolution.
class Linker : public Component {
    NR_COMPONENT(Linker, Component);

public:
    Ref<GameObject> target;
    Ref<Probe> probe;
    SceneEvent onHit;
    std::vector<Vector3> points;
    Color tint;
};

inline void Linker::Reflect(TypeBuilder<Linker>& t) {
    t.Field("target", &Linker::target).Field("probe", &Linker::probe).Field("onHit", &Linker::onHit);
    t.Field("points", &Linker::points).Field("tint", &Linker::tint);
}

// Points asset lookups at the test data and registers the test components.
struct DataRoot {
    DataRoot();
    ~DataRoot();
};

}  // namespace nr::test
