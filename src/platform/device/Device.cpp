/*
 * Reports whether a network interface is up, checks and opens links, and remembers a request to
 * quit. OpenURL puts each link through IsAllowedLink, records an accepted one and then passes it
 * to urlOpener if one is set. Reachability comes from the override when there is one, otherwise
 * from a cached answer guarded by a mutex. The static reset drops the override, the cached time,
 * the recorded links and the quit flag.
 */
#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"

namespace nr {

namespace {
std::vector<std::string> gOpened;
bool gQuit = false;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Hosts links may go to, from project settings ("linkHosts": ["play.google.com", ...]).
std::vector<std::string> AllowedHosts() {
    std::vector<std::string> out;
    const auto& raw = ProjectSettings::Get().raw;
    auto it = raw.find("linkHosts");
    // A missing setting, or one that is not a list, gives no hosts, and then every link is
    // refused.
    if (it == raw.end() || !it->is_array()) return out;
    for (const auto& h : *it)
        if (h.is_string()) out.push_back(Lower(h.get<std::string>()));
    return out;
}
}  // namespace

std::optional<NetworkReachability> Device::reachabilityOverride;
std::function<void(const std::string&)> Device::urlOpener;

namespace {
// Asking the system for its interfaces is a netlink round trip; the ads ask every frame, so one
// answer is kept for a second of real time.
std::mutex gReachMutex;
// Empty until the first question and again after a reset, which forces a new query whatever
// gReachAnswer holds.
std::optional<std::chrono::steady_clock::time_point> gReachAskedAt;
NetworkReachability gReachAnswer = NetworkReachability::NotReachable;
constexpr std::chrono::milliseconds kReachKeep{1000};

NetworkReachability AskTheSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // One interface with an address of any family that is up, running and not loopback is enough;
    // the loop ends there. ifa_addr can be null for an interface without an address.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    // A match is reported as the local-area kind; the carrier kind can only come from the
    // override.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
}  // namespace

NR_STATIC_RESET(Device, {
    Device::reachabilityOverride.reset();
    {
        std::lock_guard lock(gReachMutex);
        gReachAskedAt.reset();
    }
    gOpened.clear();
    gQuit = false;
});

NetworkReachability Device::internetReachability() {
    if (reachabilityOverride) return *reachabilityOverride;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(gReachMutex);
    // The lock is held during the query, so callers arriving together share one answer. After a
    // query at 10.0 s, a call at 10.9 s gets the kept answer and one at 11.0 s asks again.
    if (!gReachAskedAt || now - *gReachAskedAt >= kReachKeep) {
        gReachAnswer = AskTheSystem();
        gReachAskedAt = now;
    }
    return gReachAnswer;
}

bool Device::IsAllowedLink(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty link");
    // Only bytes 0x21 to 0x7E other than the backslash pass, so a host name in raw UTF-8 is
    // refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '\\') return refuse("link holds spaces, controls or backslashes");
    const std::string scheme = "https://";
    if (Lower(url.substr(0, scheme.size())) != scheme) return refuse("not an https link");
    std::string rest = url.substr(scheme.size());
    // The authority ends at the first slash, question mark or hash, or at the end of the link:
    // "play.google.com/store" gives "play.google.com".
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // user@host and host:port forms are how look-alike links hide their real destination.
    if (authority.find('@') != std::string::npos) return refuse("link carries user information");
    if (authority.find(':') != std::string::npos) return refuse("link names a port");
    std::string host = Lower(authority);
    if (host.empty()) return refuse("link names no host");
    std::vector<std::string> hosts = AllowedHosts();
    // The whole host must match an entry; a subdomain needs an entry of its own.
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) return refuse("host is not in the project's list");
    return true;
}

bool Device::OpenURL(const std::string& url) {
    std::string why;
    if (!IsAllowedLink(url, &why)) {
        Debug::LogWarning("Link refused (" + why + "): \"" + url + "\"");
        return false;
    }
    gOpened.push_back(url);
    if (urlOpener) urlOpener(url);
    return true;
}

const std::vector<std::string>& Device::openedUrls() { return gOpened; }

void Device::Quit() { gQuit = true; }

bool Device::quitRequested() { return gQuit; }

}  // namespace nr
