#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/Material.h"

namespace nr {

// A bike's paint: the body parts drawn with the paint material get one copy of it per bike, so
// each bike can wear its own colour; in play the stored paint colour is applied at start.
class BikePaintJob : public Component {
    NR_COMPONENT(BikePaintJob, Component);

public:
    std::string paintMaterialName = "BikePaint";
    // Colour per stored paint index (the garage's paint wheel colours).
    std::vector<Color> paints;
    // Apply the stored paint index at start (off in the garage, where the paint wheel decides).
    bool applyStoredColor = true;

    // This bike's paint material (made on first use); null when no part takes paint.
    MaterialPtr paint();
    // Paints the body: "_Color" the colour, "_CandyColor" the same hue at full brightness.
    void Apply(const Color& c);

    void Start() override;

private:
    MaterialPtr paint_;
    bool made_ = false;
};

}  // namespace nr
