#pragma once
#include <string>
#include <vector>

#include "career/track/TrackLayout.h"
#include "platform/math/Math.h"

namespace nr {

// A rider on the keyboard: rides a career level through the arrow keys alone, the way a player
// at a desktop does. It holds Up, looks along the road every tenth of a second and taps or holds
// Left and Right (0.2 s at the least, 1 s at the most before letting go), and brakes with Down
// before a bend too quick for the tyres. It sees only what a player sees (where the bike is, where
// it points, how fast it goes) and the road it knows from the level's layout.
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

    explicit KeyRider(const TrackLayout& layout) : layout_(layout) {}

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
    bool Ahead(float from, float length, PieceKind kind) const;
    float Locate(const Vector3& p) const;

    const TrackLayout& layout_;
    std::string held_;  // the steering key held, if any
    double heldSince_ = 0, releasedAt_ = -1, brakeSince_ = 0;
    bool braking_ = false, throttle_ = false;
    float distance_ = 0.0f;
};

}  // namespace nr
