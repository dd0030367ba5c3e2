#include "services/AdStandInScreen.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdNetworkStandIn.h"

namespace nr {

namespace {

constexpr int kUiLayer = 5;

// Both anchors are set to one point, so `size` is the element's real size and `pos` its offset
// from that point of the parent. Moving anchorMax to {1, 1} afterwards stretches it over the
// parent.
GameObject* Element(GameObject* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = parent->world()->CreateObject(name, parent->transform());
    go->layer = kUiLayer;
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

GameObject* Stretched(GameObject* parent, const char* name) {
    GameObject* go = Element(parent, name, {0, 0}, {0, 0}, {0, 0});
    go->GetComponent<RectTransform>()->anchorMax = {1, 1};
    return go;
}

// Panel and pill are sliced so their corners keep their shape at different sizes. Pointer catching
// is off unless asked for, so decoration takes no presses.
Image* Paint(GameObject* go, const char* sprite, Color color, bool catchesPointer = false) {
    auto* img = go->AddComponent<Image>();
    if (sprite) img->SetSpriteByName(sprite);
    if (sprite && (std::string(sprite) == "panel" || std::string(sprite) == "pill")) img->type = ImageType::Sliced;
    img->color = color;
    img->raycastTarget = catchesPointer;
    return img;
}

// `pos` counts from the parent's centre. Labels refuse the pointer, which leaves a press on
// "CLOSE" to the button's own image.
Text* Write(GameObject* parent, const char* name, const std::string& s, int size, Vector2 pos, Vector2 box,
            Color color = Color::white()) {
    GameObject* go = Element(parent, name, {0.5f, 0.5f}, pos, box);
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The small yellow "Ad" mark every placement carries.
void AdMark(GameObject* parent, Vector2 anchor, Vector2 pos) {
    GameObject* mark = Element(parent, "AdMark", anchor, pos, {76, 40});
    Paint(mark, "pill", Color::FromHex(0xFFC83D));
    Write(mark, "Label", "Ad", 28, {0, 0}, {76, 40}, Color::FromHex(0x1E2430));
}

bool Rewarded(const StandInAd& ad) {
    return ad.format == AdFormat::Rewarded || ad.format == AdFormat::RewardedInterstitial;
}

}  // namespace

void AdStandInScreen::Reflect(TypeBuilder<AdStandInScreen>&) {}

// Returns null when there is no world. The root is kept across scene loads and looked up first, so
// repeated calls give the same screen. Build runs after AddComponent because it needs
// gameObject().
AdStandInScreen* AdStandInScreen::Ensure() {
    World* world = World::Current();
    if (!world) return nullptr;
    if (auto* screen = world->FindObjectOfType<AdStandInScreen>(true)) return screen;
    GameObject* root = world->CreateObject("AdStandInScreen");
    root->layer = kUiLayer;
    world->DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 1.0f;
    auto* screen = root->AddComponent<AdStandInScreen>();
    screen->Build();
    return screen;
}

void AdStandInScreen::Build() {
    GameObject* root = gameObject();
    const Color card = Color::FromHex(0x1E2A44);
    const Color soft = Color::FromHex(0xFFFFFF, 0.7f);

    // Banner: a strip at the top right, the size a phone banner has on a 1080-high screen.
    banner = Element(root, "Banner", {1, 1}, {-340, -60}, {640, 100});
    Paint(banner, "panel", Color::FromHex(0xF2F4F7));
    AdMark(banner, {0, 0.5f}, {56, 0});
    Write(banner, "Text", "Sample banner ad", 32, {40, 0}, {520, 60}, Color::FromHex(0x1E2430));
    banner->SetActive(false);

    // Medium rectangle: bottom left.
    mrec = Element(root, "Mrec", {0, 0}, {270, 230}, {480, 400});
    Paint(mrec, "panel", Color::FromHex(0xF2F4F7));
    AdMark(mrec, {0, 1}, {56, -36});
    Write(mrec, "Title", "SAMPLE AD", 56, {0, 40}, {440, 80}, Color::FromHex(0x1E2430));
    Write(mrec, "Text", "Medium rectangle", 30, {0, -30}, {440, 50}, Color::FromHex(0x1E2430, 0.7f));
    mrec->SetActive(false);

    // Full screen: covers the game and takes every pointer.
    fullScreen = Stretched(root, "FullScreen");
    Paint(fullScreen, "white", Color::FromHex(0x0B1020, 0.96f), true);
    GameObject* body = Element(fullScreen, "Card", {0.5f, 0.5f}, {0, -10}, {1180, 640});
    Paint(body, "panel", card);
    AdMark(body, {0, 1}, {70, -44});
    Write(body, "Title", "SAMPLE AD", 110, {0, 170}, {1100, 140}, Color::FromHex(0xFFC83D));
    kindText = Write(body, "Kind", "", 40, {0, 50}, {1100, 60}, soft);
    countdownText = Write(body, "Countdown", "", 52, {0, -80}, {1100, 80});
    GameObject* track = Element(body, "Track", {0.5f, 0.5f}, {0, -190}, {900, 36});
    Paint(track, "pill", Color::FromHex(0xFFFFFF, 0.18f));
    GameObject* fill = Element(track, "Fill", {0, 0}, {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->anchorMax = {1, 1};
    progressFill = Paint(fill, "white", Color::FromHex(0x3DDC84));
    // fillAmount cuts the image only in the Filled type; the bar grows from 0 to 1 while its
    // rectangle stays the same size.
    progressFill->type = ImageType::Filled;
    progressFill->fillMethod = FillMethod::Horizontal;
    progressFill->fillAmount = 0.0f;
    GameObject* close = Element(fullScreen, "Close", {1, 1}, {-180, -110}, {280, 120});
    Paint(close, "pill", Color::FromHex(0xF2F4F7), true);
    closeButton = close->AddComponent<Button>();
    closeButton->onClick.AddListener([] { AdNetworkStandIn::CloseOnScreen(); });
    closeText = Write(close, "Label", "CLOSE", 40, {0, 0}, {280, 120}, Color::FromHex(0x1E2430));
    fullScreen->SetActive(false);
}

void AdStandInScreen::Update() {
    // Pumped first so the rest of the frame draws fresh state. The time must be unscaled: HoldTime
    // sets timeScale to 0, and a scaled delta would freeze the ad's own countdown.
    AdNetworkStandIn::Pump(Time::unscaledDeltaTime);
    bool showBanner = false, showMrec = false;
    // Views are held weakly, so one whose owner has let go fails to lock and is skipped. Several
    // visible views of one format still draw as a single element.
    for (const auto& w : AdNetworkStandIn::BannerViews())
        if (auto v = w.lock(); v && v->visible && !v->destroyed) {
            if (v->format == AdFormat::MediumRectangle) showMrec = true;
            else showBanner = true;
        }
    StandInAd* ad = AdNetworkStandIn::OnScreen();
    // A full-screen ad hides the banners, as a phone's ad activity covers the game's views.
    if (banner) banner->SetActive(showBanner && !ad);
    if (mrec) mrec->SetActive(showMrec && !ad);
    // Backspace, not Escape: the game's own controls still read the keys under the ad, and
    // Escape is their back key (the menu's quit dialogue, the ride's pause).
    if (ad && Input::GetKeyDown(KeyCode::Backspace)) {
        AdNetworkStandIn::CloseOnScreen();
        // Asked again because the earlier pointer may no longer be the ad on screen after the
        // close.
        ad = AdNetworkStandIn::OnScreen();
    }
    HoldTime(ad != nullptr);
    if (!fullScreen) return;
    fullScreen->SetActive(ad != nullptr);
    if (ad) ShowFullScreen();
}

// Runs every frame. Example: the game runs at 1 when an ad opens, so 1 is kept and the scale
// becomes 0; the game sets 0.5 under the ad, so the next frame keeps 0.5 and sets 0 again; on
// closing, 0.5 is put back once.
void AdStandInScreen::HoldTime(bool adUp) {
    if (adUp) {
        // The first frame keeps any scale, even 0, so a game already paused stays paused
        // afterwards. Later a 0 is skipped, since it is the value set here.
        if (!holding_ || Time::timeScale != 0.0f) heldScale_ = Time::timeScale;
        holding_ = true;
        Time::timeScale = 0.0f;
    } else if (holding_) {
        holding_ = false;
        Time::timeScale = heldScale_;
    }
}

// Needs an ad on screen, as the pointer is used unchecked; Update calls it only after finding one.
void AdStandInScreen::ShowFullScreen() {
    const StandInAd& ad = *AdNetworkStandIn::OnScreen();
    float left = AdNetworkStandIn::OnScreenRemaining();
    bool canClose = AdNetworkStandIn::OnScreenCanClose();
    if (Rewarded(ad)) {
        // With a total of 5 and 3.2 seconds left, the text says "Reward in 4" and the bar stands
        // at 0.36. A total of 0 gives a full bar instead of a division by zero.
        float total = AdNetworkStandIn::rewardSeconds;
        if (kindText) kindText->text = "Rewarded video";
        if (countdownText)
            countdownText->text = left > 0.0f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left)))
                                              : "Reward earned! Close to collect";
        if (progressFill) progressFill->fillAmount = total > 0.0f ? 1.0f - left / total : 1.0f;
        if (closeText) closeText->text = left > 0.0f ? "SKIP" : "CLOSE";
    } else {
        float total = AdNetworkStandIn::interstitialCloseSeconds;
        if (kindText) kindText->text = ad.format == AdFormat::AppOpen ? "Welcome back" : "Interstitial";
        if (countdownText)
            countdownText->text = canClose ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(left)));
        if (progressFill) progressFill->fillAmount = total > 0.0f ? 1.0f - left / total : 1.0f;
        if (closeText) closeText->text = "CLOSE";
    }
    // Set each frame, so the button appears as soon as the network allows closing.
    if (closeButton) closeButton->gameObject()->SetActive(canClose);
}

}  // namespace nr
