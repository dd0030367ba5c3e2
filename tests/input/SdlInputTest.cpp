#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInput.h"

namespace nr {
namespace {

TEST(SdlInput, WindowPointsBecomeBottomLeftPixels) {
    // A 640×360 window drawn at 1280×720 pixels (a high-DPI screen).
    Vector2 p = SdlInput::WindowToScreen(10, 20, 640, 360, 1280, 720);
    EXPECT_EQ(p, (Vector2{20, 680}));
    EXPECT_EQ(SdlInput::WindowToScreen(0, 0, 800, 600, 800, 600), (Vector2{0, 600}));
}

TEST(SdlInput, AccelerometerFollowsTheScreenOrientation) {
    // Held upright in landscape with the device's right edge on top: SDL reads the reaction to
    // gravity along +x; the game sees gravity pointing down the screen.
    using O = SdlInput::Orientation;
    const float g = 9.80665f;
    struct Case {
        Vector3 reading;
        O orientation;
        Vector3 want;
    };
    const Case cases[] = {
        {{0, 0, g}, O::Landscape, {0, 0, -1}},  // lying face up
        {{g, 0, 0}, O::Landscape, {0, -1, 0}},  // upright
        {{0, g, 0}, O::Landscape, {1, 0, 0}},   // top of the device (screen left) up: leaning right
        {{-g, 0, 0}, O::LandscapeFlipped, {0, -1, 0}}, {{0, g, 0}, O::Portrait, {0, -1, 0}},
        {{0, -g, 0}, O::PortraitFlipped, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v = SdlInput::DeviceToScreenTilt(c.reading, c.orientation);
        EXPECT_NEAR(v.x, c.want.x, 1e-5f);
        EXPECT_NEAR(v.y, c.want.y, 1e-5f);
        EXPECT_NEAR(v.z, c.want.z, 1e-5f);
    }
}

TEST(SdlInput, KeysAndButtons) {
    // SDL keycodes are stable numbers: letters and digits are their ASCII codes, arrows and
    // modifiers are scancodes with bit 30 set.
    const int scan = 1 << 30;
    EXPECT_EQ(SdlInput::KeyFromSdl('w', 26), KeyCode::W);
    EXPECT_EQ(SdlInput::KeyFromSdl(' ', 44), KeyCode::Space);
    EXPECT_EQ(SdlInput::KeyFromSdl(27, 41), KeyCode::Escape);
    EXPECT_EQ(SdlInput::KeyFromSdl(scan | 82, 82), KeyCode::UpArrow);
    EXPECT_EQ(SdlInput::KeyFromSdl(scan | 225, 225), KeyCode::LeftShift);
    EXPECT_EQ(SdlInput::KeyFromSdl(scan | 270, 270), KeyCode::Escape);  // Android back
    EXPECT_EQ(SdlInput::KeyFromSdl(0x0444, 4), KeyCode::A);             // a Cyrillic layout's key where A is
    EXPECT_EQ(SdlInput::ButtonFromSdl(0), 0);                           // south
    EXPECT_EQ(SdlInput::ButtonFromSdl(14), 14);                         // d-pad right
}

}  // namespace
}  // namespace nr
