#include "platform/backend/gl/GlMeshStore.h"

#include <algorithm>
#include <vector>

namespace nr {

namespace {

// Interleaved mesh vertex: position, normal, colour (RGBA8), uv.
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(GpuVertex) == 36);

uint8_t ToByte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlMeshStore::~GlMeshStore() {
    for (auto& [k, e] : meshes_) Free(e);
}

void GlMeshStore::Free(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    glDeleteBuffers(1, &e.instances);
}

GlMeshStore::Entry* GlMeshStore::Get(const MeshPtr& mesh) {
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
    Entry& e = meshes_[mesh.get()];
    if (e.owner.expired() || e.owner.lock() != mesh) {
        // A new mesh, or a new mesh at the address of a freed one.
        if (!e.vao) {
            glGenVertexArrays(1, &e.vao);
            glGenBuffers(1, &e.vbo);
            glGenBuffers(1, &e.ibo);
            glGenBuffers(1, &e.instances);
        }
        e.owner = mesh;
        e.revision = 0;
    }
    e.lastFrame = frame_;
    if (e.revision == mesh->revision) return &e;
    const Mesh& m = *mesh;
    std::vector<GpuVertex> verts(m.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& g = verts[i];
        g.px = m.vertices[i].x;
        g.py = m.vertices[i].y;
        g.pz = m.vertices[i].z;
        Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::up();
        g.nx = n.x;
        g.ny = n.y;
        g.nz = n.z;
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        g.r = ToByte(c.r);
        g.g = ToByte(c.g);
        g.b = ToByte(c.b);
        g.a = ToByte(c.a);
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        g.u = uv.x;
        g.v = uv.y;
    }
    // Indices past the vertex array would read out of bounds on some drivers: clamp them.
    std::vector<uint32_t> idx = m.triangles;
    uint32_t last = static_cast<uint32_t>(verts.size() - 1);
    for (uint32_t& i : idx) i = std::min(i, last);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(28));
    // The instance attributes never move: a draw writes its matrices into the array's own
    // buffer instead. Moving them per draw made Mesa rebuild its vertex layout after a few draws
    // (and llvmpipe then compiled every vertex shader again, 40 ms each, on the first frame).
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(static_cast<size_t>(i) * 16));
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindVertexArray(0);
    e.revision = mesh->revision;
    return &e;
}

void GlMeshStore::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace nr
