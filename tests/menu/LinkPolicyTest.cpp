/*
 * Sends a table of addresses through Device::OpenURL in a test world and checks, row by row, the
 * returned verdict, the list of opened addresses and the recorded warnings, so a refusal has to
 * leave all three consistent.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/object/Debug.h"
#include "testkit/TestWorld.h"

using namespace nr;

namespace {

TEST(LinkPolicy, OnlyHttpsLinksToListedHostsOpen) {
    test::TestWorld tw;  // loads the project's settings and their list of hosts
    struct Row {
        const char* url;
        bool opens;
    };
    const Row rows[] = {
        {"https://play.google.com/store/apps/details?id=com.nitroridge.game", true},
        {"HTTPS://Play.Google.com/store", true},
        {"", false},
        {"http://play.google.com/store", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://play.google.com.evil.example/store", false},
        {"https://evil.example/play.google.com", false},
        {"https://play.google.com@evil.example/", false},
        {"https://play.google.com:8443/store", false},
        {"https:play.google.com", false},
        {"https:///store", false},
        {"https://play.google.com/store apps", false},
        {"https://play.google.com\\@evil.example", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        // Warnings are cleared for each row and counted from zero, but the opened list keeps
        // growing across rows, so its size is taken just before the call: an accepted link must
        // add one entry and a refused one none.
        Debug::ClearRecorded();
        size_t opened = Device::openedUrls().size();
        EXPECT_EQ(Device::OpenURL(r.url), r.opens);
        EXPECT_EQ(Device::openedUrls().size(), opened + (r.opens ? 1 : 0));
        EXPECT_EQ(Debug::RecordedWarnings().size(), r.opens ? 0u : 1u) << "one log line per refusal";
    }
}

}  // namespace
