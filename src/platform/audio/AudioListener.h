#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// The ears of the scene, usually on the main camera: 3D sounds are heard from its transform. The
// first enabled listener in the world is used. Master volume and pause are class-wide.
class AudioListener : public Component {
    NR_COMPONENT(AudioListener, Component);

public:
    // Master volume 0..1 of everything heard.
    static float volume;
    // Pauses every source except those with ignoreListenerPause.
    static bool pause;

    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    // The first enabled listener whose object lives in `world`; null if none.
    static AudioListener* Active(const World* world);
};

}  // namespace nr
