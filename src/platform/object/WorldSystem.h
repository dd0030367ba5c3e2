#pragma once

namespace nr {

class World;
class GameObject;
class Component;

// A platform service that takes part in the frame (physics, input, UI events, animation,
// audio, rendering). Systems are called in the order they were added, at each phase.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before anything else: input polling.
    virtual void BeginFrame() {}
    // After the game's fixed-step calls of one step: physics step and contact calls.
    virtual void FixedStep(float /*dt*/) {}
    // Before the game's per-frame calls: pointer events for the UI.
    virtual void PreUpdate() {}
    // After the timed calls and routines: animation and IK.
    virtual void Animate(float /*dt*/) {}
    // After the after-update calls: camera blending, audio listener.
    virtual void PostLateUpdate() {}
    // Draws the frame.
    virtual void Render() {}
    // End of the frame, after deferred destruction.
    virtual void EndFrame() {}
    // A component is about to be destroyed (its OnDestroy already ran).
    virtual void OnComponentDestroyed(Component* /*c*/) {}
    // An object's active-in-hierarchy state or a component's enabled state changed.
    virtual void OnActiveChanged(Component* /*c*/, bool /*activeAndEnabled*/) {}
    // Every object of the current scene is about to be replaced.
    virtual void OnSceneUnloading() {}
    // A scene has become active: its objects are in the world and awake, not yet started.
    virtual void OnSceneLoaded() {}
};

}  // namespace nr
