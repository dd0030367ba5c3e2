/*
 * Shows the stored cash and rolls the number whenever the store changes, by polling it in Update
 * rather than being told. The two button handlers pass option numbers on to MainMenuScript.
 */
#include "menu/CashHeaderController.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "platform/object/Time.h"

namespace nr {

void CashHeaderController::Reflect(TypeBuilder<CashHeaderController>& t) {
    t.Field("CashText", &CashHeaderController::CashText);
    t.Field("countSeconds", &CashHeaderController::countSeconds);
    t.Method("OpenSettingsPanel", &CashHeaderController::OpenSettingsPanel);
    t.Method("BackToMainPanel", &CashHeaderController::BackToMainPanel);
}

void CashHeaderController::Start() {
    shown_ = from_ = to_ = PlayerPrefsManager::GetCash();
    started_ = true;
    if (CashText) CashText->text = PlayerPrefsManager::GetCashString();
}

void CashHeaderController::Update() {
    // Covers an Update that comes before Start, which would otherwise roll up from zero.
    if (!started_) Start();
    long long stored = PlayerPrefsManager::GetCash();
    if (stored != to_) {
        // A change during a roll starts from the number now on show, so the counter does not jump.
        from_ = shown_;
        to_ = stored;
        clock_ = 0.0f;
    }
    if (shown_ != to_) {
        clock_ += Time::unscaledDeltaTime;
        float k = countSeconds > 0 ? std::min(1.0f, clock_ / countSeconds) : 1.0f;
        // Fast at first, slowing to the end: rolling 0 to 1000 over 0.8 s, at 0.4 s k is 0.5,
        // eased is 0.75 and 750 is shown.
        float eased = 1.0f - (1.0f - k) * (1.0f - k);
        shown_ =
            k >= 1.0f ? to_ : from_ + static_cast<long long>(std::llround(static_cast<double>(to_ - from_) * eased));
    }
    if (!CashText) return;
    // Once the roll has finished the text is exactly the store's own cash text.
    CashText->text = shown_ == stored ? PlayerPrefsManager::GetCashString() : std::to_string(shown_);
}

void CashHeaderController::OpenSettingsPanel() {
    if (auto* menu = MainMenuScript::Instance.get()) menu->CashScreenScreenOption(2);
}

void CashHeaderController::BackToMainPanel() {
    if (auto* menu = MainMenuScript::Instance.get()) menu->CashScreenScreenOption(0);
}

}  // namespace nr
