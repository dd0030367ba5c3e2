#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace nr {

// The vertex arrays behind the game's meshes: uploaded on first draw and again when a mesh's
// revision changes, freed once their Mesh is gone. Each array has the instance matrix attributes
// (locations 4 to 7) enabled and pointed once at a buffer of its own, into which GlInstanceBuffer
// writes a batch's matrices before it is drawn.
class GlMeshStore {
public:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint instances = 0;         // the instance matrices of the draw being made
        size_t instanceCapacity = 0;  // bytes
        uint64_t lastFrame = 0;
    };

    GlMeshStore() = default;
    ~GlMeshStore();
    GlMeshStore(const GlMeshStore&) = delete;
    GlMeshStore& operator=(const GlMeshStore&) = delete;

    // The mesh's arrays, uploaded if needed; null for an empty mesh.
    Entry* Get(const MeshPtr& mesh);
    // Counts frames, so an entry knows when it was last drawn.
    void NextFrame() { ++frame_; }
    // Frees the arrays whose Mesh was destroyed.
    void CollectGarbage();

private:
    static void Free(Entry& e);

    std::unordered_map<const Mesh*, Entry> meshes_;
    uint64_t frame_ = 0;
};

}  // namespace nr
