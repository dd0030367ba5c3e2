/*
 * Drives everything from `playing_`, the list of clips now contributing to the pose. Play replaces
 * the list, CrossFade changes the fade rates in it, and Animate advances each entry, blends the
 * pose, sends events and then drops what has finished. While enabled, the component is registered
 * with AnimationSystem.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimCodecs.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"

namespace nr {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip);
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Field("speed", &Animation::speed);
    // Bound to PlayByName because Play is overloaded and its bare address would be ambiguous.
    t.Method("Play", &Animation::PlayByName);
    t.Method("Stop", &Animation::Stop);
}

void Animation::Awake() { pose_.Bind(transform()); }

void Animation::Start() {
    // A clip started before Start runs is kept, not replaced by the default one.
    if (playAutomatically && clip && playing_.empty()) Play();
}

void Animation::OnEnable() { AnimationSystem::Ensure()->Add(this); }

void Animation::OnDisable() {
    if (auto* s = AnimationSystem::Current()) s->Remove(this);
}

void Animation::OnDestroy() {
    if (auto* s = AnimationSystem::Current()) s->Remove(this);
}

// The default clip is checked first, so it wins over a clip of the same name in the list.
AnimationClipRef Animation::Find(const std::string& clipName) const {
    if (clip && clip->name == clipName) return clip;
    for (const auto& c : clips)
        if (c && c->name == clipName) return c;
    return nullptr;
}

// Restarts from time 0 at full weight, even if the clip is already playing.
bool Animation::Play() {
    if (!clip) return false;
    playing_.assign(1, Playing{clip});
    return true;
}

bool Animation::Play(const std::string& clipName) {
    AnimationClipRef c = Find(clipName);
    if (!c) {
        Debug::LogWarning(fmt::format("Animation on \"{}\": no clip \"{}\"", gameObject()->name, clipName));
        return false;
    }
    playing_.assign(1, Playing{c});
    return true;
}

void Animation::CrossFade(const std::string& clipName, float fadeLength) {
    AnimationClipRef c = Find(clipName);
    if (!c) {
        Debug::LogWarning(fmt::format("Animation on \"{}\": no clip \"{}\"", gameObject()->name, clipName));
        return;
    }
    // With nothing to fade from, or no fade time to divide by, this becomes a plain cut.
    if (fadeLength <= 0.0f || playing_.empty()) {
        playing_.assign(1, Playing{c});
        return;
    }
    float rate = 1.0f / fadeLength;
    bool found = false;
    // A clip already in the list keeps its time and weight and just turns towards full; the rest
    // fade out at the same rate. A fade of 0.5 s gives 2 per second, so weight 0.25 reaches 1 in
    // 0.375 s.
    for (auto& p : playing_) {
        if (p.clip == c) {
            p.fadeRate = rate;
            found = true;
        } else {
            p.fadeRate = -rate;
        }
    }
    if (!found) playing_.push_back(Playing{c, 0.0f, 0.0f, rate, true});
}

void Animation::Stop() { playing_.clear(); }

bool Animation::isPlaying() const { return !playing_.empty(); }

// A clip that is fading out does not count here, though TimeOf still finds it.
bool Animation::IsPlaying(const std::string& clipName) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.clip->name == clipName && p.fadeRate >= 0.0f; });
}

float Animation::TimeOf(const std::string& clipName) const {
    for (const auto& p : playing_)
        if (p.clip->name == clipName) return p.time;
    return -1.0f;
}

void Animation::Animate(float dt) {
    if (playing_.empty()) return;
    std::vector<const AnimationEvent*> due;
    float step = dt * speed;
    for (auto& p : playing_) {
        // On the first frame the start is moved back a hair, because the event tests exclude
        // `prev`; without this an event at time 0 would be missed.
        float prev = p.fresh ? p.time - 1e-6f : p.time;
        p.fresh = false;
        p.time += step;
        // Fades run on real `dt`, so `speed` changes the playback but not the fade length.
        p.weight = std::clamp(p.weight + p.fadeRate * dt, 0.0f, 1.0f);
        const AnimationClip& c = *p.clip;
        for (const auto& e : c.events) {
            if (c.loop) {
                // Time keeps growing across loops, so each pass touched by this step is tested.
                // With length 2, an event at 0.5 and a step from 1.9 to 2.6, pass 0 gives 0.5 (too
                // early) and pass 1 gives 2.5, which fires.
                for (float k = std::floor(prev / c.length); k <= std::floor(p.time / c.length); k += 1.0f) {
                    float x = e.time + k * c.length;
                    if (x > prev && x <= p.time) due.push_back(&e);
                }
            } else if (e.time > prev && e.time <= std::min(p.time, c.length)) {
                due.push_back(&e);
            }
        }
        pose_.Add(p.clip, c.WrapTime(p.time), p.weight);
    }
    pose_.Apply();
    // Events run before finished clips are dropped; `keep` holds their clips while they run.
    if (!due.empty()) {
        std::vector<Playing> keep = playing_;
        std::vector<Component*> targets;
        // Gathered before the first event, so a component added by a handler does not receive this
        // frame's events.
        for (const auto& c : gameObject()->components()) targets.push_back(c.get());
        for (const AnimationEvent* e : due)
            for (Component* c : targets) c->SendMessage(e->functionName, e->arg);
    }
    // Faded-out clips and finished clips that do not loop stop (the pose holds their end).
    std::erase_if(playing_, [](const Playing& p) {
        return (p.fadeRate < 0.0f && p.weight <= 0.0f) || (!p.clip->loop && p.time >= p.clip->length);
    });
    // A completed fade-in is marked steady by setting its rate to zero.
    for (auto& p : playing_)
        if (p.fadeRate > 0.0f && p.weight >= 1.0f) p.fadeRate = 0.0f;
}

}  // namespace nr
