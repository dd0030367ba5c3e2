#pragma once

namespace nr {

// The endless highway's scenery themes. The road generator keys only on its list indexes; the
// scenery and the sky use these names.
enum class InfinteModeTracksType : int {
    Desert = 0,  // desert with mesas and cacti, hot afternoon
    Forest = 1,  // pine forest along the sea, at sunset
    City = 2,    // city at night with street lights and lit windows
    Snow = 3,    // reserved: not in the cycle
};

}  // namespace nr
