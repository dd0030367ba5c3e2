/*
 * Tracks the enabled listeners in one list shared by all worlds and picks the first that belongs
 * to a given world. Disabling, destruction and the destructor all take the same removal path, so a
 * listener leaves the list before its memory goes.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/object/StaticReset.h"

namespace nr {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

NR_STATIC_RESET(AudioListener, {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    Enabled().clear();
});

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

AudioListener::~AudioListener() { OnDisable(); }

void AudioListener::OnEnable() {
    auto& l = Enabled();
    // A repeated enable keeps the listener's earlier place, which decides the winner in Active.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void AudioListener::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

AudioListener* AudioListener::Active(const World* world) {
    for (AudioListener* l : Enabled())
        if (l->gameObject() && l->gameObject()->world() == world) return l;
    return nullptr;
}

}  // namespace nr
