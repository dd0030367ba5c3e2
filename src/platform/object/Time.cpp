/*
 * Holds the shared clock values and puts them back to their start-up defaults through a registered
 * reset. The defaults stand both in the definitions and in Reset, so a change to one must be made
 * in both.
 */
#include "platform/object/Time.h"

#include "platform/object/StaticReset.h"

namespace nr {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedUnscaledDeltaTime = 0.02f;
float Time::timeScale = 1.0f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::fixedTime = 0.0;
double Time::timeSinceLevelLoad = 0.0;
int64_t Time::frameCount = 0;
bool Time::inFixedTimeStep = false;
float Time::smoothDeltaTime = 0.0f;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    // Returns to 0.02, not to a step loaded from the project settings.
    fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
    timeScale = 1.0f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = unscaledTime = fixedTime = timeSinceLevelLoad = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
    smoothDeltaTime = 0.0f;
}

NR_STATIC_RESET(Time, { Time::Reset(); });

}  // namespace nr
