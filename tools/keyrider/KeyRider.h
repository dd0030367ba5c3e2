#pragma once
#include <string>
#include <vector>

#include "career/track/TrackLayout.h"
#include "career/track/TrackMarker.h"
#include "platform/math/Math.h"

namespace nr {

// A rider on the keyboard: rides a career level through the arrow keys alone, the way a player
// at a desktop does. It holds Up, looks along the road every tenth of a second and taps or holds
// Left and Right (0.2 s at the least, 1 s at the most before letting go); it lets go of Up when
// the bike is as fast as the bend or the kicker ahead allows and brakes with Down when it is
// faster. It sees only what a player sees (where the bike is, where it points, how fast it goes)
// and the road it knows from the level, as a player who has ridden it before does.
//
// The same rider rides in the tests (through the input system) and in a window (tools/keyrider,
// through X key events), so what it proves headless is what a player's keyboard can do.
class KeyRider {
public:
    static constexpr double kLookEvery = 0.1;  // s between two looks

    // One look at the bike, in the level's frame (the layout's).
    struct View {
        double t = 0;      // s since the ride began
        Vector3 position;  // bike root
        Vector3 forward;
        float upY = 1;    // height part of the bike's up: below 0.8 it is not upright
        float speed = 0;  // the HUD's speed
        bool grounded = true;
    };
    struct Key {
        std::string name;  // SDL's name: "Up", "Down", "Left", "Right"
        bool down = false;
    };

    // `markers` are the level's (for the flip triggers on its kickers).
    KeyRider(const TrackLayout& layout, const std::vector<TrackMarker>& markers);

    // The throttle goes on at the start.
    std::vector<Key> Start();
    // The keys to press or let go after one look.
    std::vector<Key> Look(const View& v);
    // Every key it holds, let go.
    std::vector<Key> LetGo();

    // Where along the centre line the bike was at the last look.
    float distance() const { return distance_; }
    PieceKind KindAt(float d) const;

private:
    // A kicker's lip and the speed (m/s) that lands its gap a few metres onto the far side.
    struct Jump {
        float lip = 0;  // m along the track
        float speed = 0;
    };

    bool Ahead(float from, float length, PieceKind kind) const;
    float Locate(const Vector3& p) const;

    const TrackLayout& layout_;
    std::vector<Jump> jumps_;
    std::string held_;  // the steering key held, if any
    double heldSince_ = 0, releasedAt_ = -1, brakeSince_ = 0;
    bool braking_ = false, throttle_ = false;
    float distance_ = 0.0f;
};

}  // namespace nr
