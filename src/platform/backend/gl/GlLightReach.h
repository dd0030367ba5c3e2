#pragma once
// Where lights reach and what a box covers on screen, for drawing each batch with only the
// lights that touch it.
#include "platform/backend/gl/PixelBox.h"
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/SceneView.h"

namespace nr {

// World box around every instance of a batch.
Bounds BatchBounds(const SceneView::MeshBatch& b);
// A sphere holding everything a point or spot light reaches.
void LightSphere(const SceneView::Light& l, Vector3* centre, float* radius);
// Whether a light's range touches the box (directional lights reach everything).
bool Reaches(const SceneView::Light& l, const Bounds& b);
// The window pixels a world box covers, clipped to `view` (all of `view` when the box reaches
// behind the eye; empty when it is off screen).
PixelBox ScreenBox(const Bounds& box, const Matrix4x4& viewProj, const PixelBox& view);
// The window pixels a light can reach (all of them for a directional light).
PixelBox LightBox(const SceneView::Light& l, const Matrix4x4& viewProj, const PixelBox& view);
// The first row of `view`, counting up from its bottom, that the view's opaque boxes and
// rectangles (Mesh::Fill: the ground's slab or plane) may leave open somewhere: every row below
// it is covered from edge to edge by a face of one of them turned to the camera, inside the
// depth range, so nothing drawn at the far plane behind them (the sky) can show there.
int CoveredRows(const SceneView& view, const Matrix4x4& viewProj, const PixelBox& box);

}  // namespace nr
