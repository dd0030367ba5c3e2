#pragma once

namespace nr {

// Whether the device can reach a network, and how.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace nr
