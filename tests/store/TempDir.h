#pragma once
// Moved to the testkit; this forward keeps tests written against the old place building.
#include "testkit/TempDir.h"
