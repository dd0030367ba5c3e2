#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace nr {

// Everything the device needs to draw the scene as one camera sees it. Matrices are in the
// GPU's convention: `view` maps world to a right-handed eye space looking down -Z.
struct SceneView {
    enum class Clear { Sky, SolidColor, DepthOnly, Nothing };
    enum class LightKind { Directional, Point, Spot };
    enum class FogMode { Linear, Exponential, ExponentialSquared };

    struct Light {
        LightKind kind = LightKind::Directional;
        Vector3 position;
        Vector3 direction{0, 0, 1};  // the way the light shines
        Color color = Color::white();
        float intensity = 1;
        float range = 10;      // metres, point and spot
        float spotAngle = 30;  // full cone angle in degrees
    };

    // Instances of one mesh range with one material; `instances` are object-to-world matrices.
    struct MeshBatch {
        MeshPtr mesh;
        int subMesh = 0;
        MaterialPtr material;
        bool receiveShadows = true;
        // Shadow casters: both faces go into the shadow map. Off for closed meshes (only their
        // front faces can be nearest the sun) that are neither mirrored nor set to cast two-sided.
        bool bothFaces = true;
        std::vector<Matrix4x4> instances;
    };

    struct Particle {
        Vector3 position;
        float size = 1;
        Color color = Color::white();
        float rotation = 0;  // degrees about the view axis
    };
    struct ParticleBatch {
        bool additive = false;
        TexturePtr texture;  // null: a soft disc
        std::vector<Particle> particles;
    };

    struct Fog {
        bool enabled = false;
        FogMode mode = FogMode::ExponentialSquared;
        Color color{0.5f, 0.5f, 0.5f, 1};
        float density = 0.01f;
        float start = 0;
        float end = 300;
    };

    struct Post {
        bool bloom = false;
        float threshold = 0.8f;  // brightness above which pixels glow (0..1 scale of the frame)
        float intensity = 1;
        float radius = 1;  // blur spread, in quarter-resolution pixels
        bool grading = false;
        TexturePtr lut;  // 256 x 16 look-up strip; null: none
        float lutContribution = 1;
        float exposure = 0;  // stops
        float contrast = 1;
        float saturation = 1;
        Color tint = Color::white();
    };

    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    Rect viewport{0, 0, 1, 1};  // normalised, from the bottom left
    Clear clear = Clear::Sky;
    Color background{0.19f, 0.3f, 0.47f, 1};
    MaterialPtr sky;  // a "Sky" material; null: the background colour
    Fog fog;
    Color ambientSky{0.55f, 0.6f, 0.7f, 1};
    Color ambientGround{0.35f, 0.32f, 0.3f, 1};

    // The sun: the first directional light, optionally shadowed through `shadowMatrix`
    // (world to the shadow map's clip space).
    bool hasSun = false;
    Light sun;
    bool sunShadows = false;
    float shadowStrength = 0.8f;
    Matrix4x4 shadowMatrix;
    std::vector<Light> lights;  // point and spot lights (and further directional ones)

    std::vector<MeshBatch> batches;        // visible to the camera
    std::vector<MeshBatch> shadowCasters;  // drawn into the shadow map only
    std::vector<ParticleBatch> particles;
    Post post;
};

}  // namespace nr
