#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/NetworkReachability.h"

namespace nr {

// The device and application services the game asks for: network reachability, opening a link
// in the browser or store, and quitting.
class Device {
public:
    // Any non-loopback network interface that is up counts as reachable; tests can pin the answer
    // with reachabilityOverride.
    static NetworkReachability internetReachability();
    static std::optional<NetworkReachability> reachabilityOverride;

    // Opens `url` when it is an https link to a host listed in the project's "linkHosts";
    // anything else is refused with one log line. True when the link was handed on.
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would hand `url` on; `why` gets the reason for a refusal.
    static bool IsAllowedLink(const std::string& url, std::string* why = nullptr);
    // Every link handed on this run, in order (what a headless run would have opened).
    static const std::vector<std::string>& openedUrls();
    // The platform's opener (SDL's on desktop); empty in headless runs, which only record.
    static std::function<void(const std::string&)> urlOpener;

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace nr
