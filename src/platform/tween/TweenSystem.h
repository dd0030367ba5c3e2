#pragma once
#include <string>
#include <vector>

#include "platform/object/WorldSystem.h"
#include "platform/tween/Tween.h"

namespace nr {

class Object;

// Plays every live tween of a world, after the timed calls and routines of each frame (scaled
// tweens on game time, unscaled ones on real time). A tween starts moving on the frame after the
// one it was created in, so a tween made during a frame never eats that frame's time.
class TweenSystem : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The tween system of the current world, or null.
    static TweenSystem* Current();

    void Animate(float dt) override;
    void Add(const TweenPtr& tween);

    // Playing or paused tweens that are not inside a sequence.
    int ActiveCount() const;
    std::vector<TweenPtr> TweensOf(const Object* target) const;
    std::vector<TweenPtr> TweensWithId(const std::string& tweenId) const;
    // Acts on every tween of a target; each returns how many tweens it touched.
    int Kill(const Object* target, bool complete = false);
    int KillById(const std::string& tweenId, bool complete = false);
    int Complete(const Object* target);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Restart(const Object* target);
    int Rewind(const Object* target);
    void KillAll(bool complete = false);

private:
    template <class Fn>
    int ForTarget(const Object* target, Fn&& fn);
    std::vector<TweenPtr> tweens_;
};

}  // namespace nr
