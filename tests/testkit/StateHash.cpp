/*
 * Folds the serialized text of each root object into one 64-bit hash, in the order the world lists
 * its roots, so that order counts too.
 */
#include "testkit/StateHash.h"

#include "platform/object/ObjectLoader.h"
#include "platform/object/World.h"

namespace nr::test {

uint64_t StateHash(const World& world) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (GameObject* root : world.roots()) {
        std::string s = ObjectLoader::Serialize(root).dump();
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace nr::test
