#include "platform/object/LoadContext.h"

namespace nr {

std::string LoadContext::Where() const {
    std::string w = file.empty() ? "<data>" : file;
    if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
    if (!component.empty()) w += ": component " + component;
    if (!field.empty()) w += ": field \"" + field + "\"";
    return w;
}

void LoadContext::Fail(const std::string& problem) const { throw LoadError(Where() + ": " + problem); }

void LoadContext::RunFixups() {
    // Fix-ups may add fix-ups of their own; run until none are left.
    for (size_t i = 0; i < fixups.size(); ++i) {
        auto fix = fixups[i];
        std::string saved = file;
        try {
            fix.run();
        } catch (const LoadError& e) {
            std::string msg = e.what();
            // Fix-ups report with the location they were created at.
            std::string where = Where();
            if (msg.rfind(where, 0) == 0) msg = fix.where + msg.substr(where.size());
            throw LoadError(msg);
        }
    }
    fixups.clear();
}

}  // namespace nr
