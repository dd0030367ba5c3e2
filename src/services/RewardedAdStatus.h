#pragma once

namespace nr {

// What the ad component can say of the rewarded ad, for a screen that offers one: no ad
// component is running; one is loaded and can be shown; one is loading; none could be loaded
// (asking again starts a new load); the device has no network; one is on screen.
enum class RewardedAdStatus { NoService, Ready, Loading, NotAvailable, Offline, Showing };

}  // namespace nr
