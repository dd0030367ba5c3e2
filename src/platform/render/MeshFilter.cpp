/*
 * Registers the mesh reference under the reflected field name "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/RenderCodecs.h"

namespace nr {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace nr
