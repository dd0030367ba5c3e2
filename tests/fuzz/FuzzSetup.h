#pragma once

namespace nr::fuzz {

// Quiet logs, project settings and the platform's component types registered, once per process.
// (The game's types are left out: they would double what the fuzz build compiles, and the
// loader reads their fields with the same codecs.)
void SetUpOnce();

}  // namespace nr::fuzz
