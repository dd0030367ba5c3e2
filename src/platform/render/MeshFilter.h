#pragma once
#include "platform/object/TypeRegistry.h"
#include "platform/render/Mesh.h"

namespace nr {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
    NR_COMPONENT(MeshFilter, Component);

public:
    MeshPtr mesh;
    MeshPtr sharedMesh() const { return mesh; }
};

}  // namespace nr
