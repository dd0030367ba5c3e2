#include "menu/CrossPromoButton.h"

#include <cctype>

#include "platform/device/Device.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"

namespace nr {

void CrossPromoButton::Reflect(TypeBuilder<CrossPromoButton>& t) {
    t.Field("bundleID", &CrossPromoButton::bundleID);
    t.Method("HandleClick", &CrossPromoButton::HandleClick);
}

void CrossPromoButton::HandleClick() {
    // A package identifier is letters, digits, dots and underscores; anything else would change
    // the link rather than name an app.
    for (char c : bundleID)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
            Debug::LogWarning("Cross-promotion id refused: \"" + bundleID + "\"");
            return;
        }
    const auto& links = ProjectSettings::Get().links;
    auto it = links.find("appStoreDetails");
    Device::OpenURL(it == links.end() || bundleID.empty() ? std::string() : it->second + bundleID);
}

}  // namespace nr
