/*
 * Slides a strip of pages so that one page rests at the centre marker. minButtonNum is the page
 * aimed at: dragging lets Update choose it by distance, while arrows and page buttons set it and
 * clear targetNearestButton so that the choice holds. Each Update measures the pages, picks the
 * target, updates the marks and, unless a drag is on, eases the panel towards it. Start has to run
 * first, as it sizes the arrays Update works on.
 */
#include "menu/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerPrefsManager.h"
#include "platform/math/Mathf.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace nr {

void ScrollRectSnap::Reflect(TypeBuilder<ScrollRectSnap>& t) {
    t.Field("panel", &ScrollRectSnap::panel);
    t.Field("bttn", &ScrollRectSnap::bttn);
    t.Field("currentPageMarks", &ScrollRectSnap::currentPageMarks);
    t.Field("center", &ScrollRectSnap::center);
    t.Field("startButton", &ScrollRectSnap::startButton);
    t.Field("dragging", &ScrollRectSnap::dragging);
    t.Field("minButtonNum", &ScrollRectSnap::minButtonNum);
    t.Field("bttnLength", &ScrollRectSnap::bttnLength);
    t.Field("messageSend", &ScrollRectSnap::messageSend);
    t.Field("lerpSpeed", &ScrollRectSnap::lerpSpeed);
    t.Field("targetNearestButton", &ScrollRectSnap::targetNearestButton);
    t.Field("pageWidth", &ScrollRectSnap::pageWidth);
    t.Method("StartDrag", &ScrollRectSnap::StartDrag);
    t.Method("EndDrag", &ScrollRectSnap::EndDrag);
    t.Method("MoveLeft", &ScrollRectSnap::MoveLeft);
    t.Method("MoveRight", &ScrollRectSnap::MoveRight);
    t.Method("GoToButton", &ScrollRectSnap::GoToButton);
    t.Method("LerpToBttn", &ScrollRectSnap::LerpToBttn);
}

namespace {
RectTransform* PageRect(const Ref<Button>& b) { return b ? b->GetComponent<RectTransform>() : nullptr; }

// Where an element's centre is across the window, from the layout as it stands now. Its
// transform is no guide on the frame the panel is shown: a click opens it after that frame's
// layout pass, and the pages' transforms all still hold the place they were built at.
float CentreX(const RectTransform& rt) { return rt.screenRect().center().x; }
}  // namespace

void ScrollRectSnap::Start() {
    // The count is taken from the list itself, replacing whatever value the field held, and the
    // two distance arrays are sized to match.
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(static_cast<size_t>(bttnLength), 0.0f);
    distReposition.assign(static_cast<size_t>(bttnLength), 0.0f);
    if (bttnLength >= 2)
        if (auto* a = PageRect(bttn[0]), *b = PageRect(bttn[1]); a && b)
            bttnDistance = static_cast<int>(std::fabs(b->anchoredPosition.x - a->anchoredPosition.x));
    // startButton counts from 1: with a pageWidth of 300, start page 3 puts the panel at -600.
    if (panel) panel->SetAnchoredPosition({static_cast<float>(startButton - 1) * -pageWidth, 0.0f});
    // Start on the page of the stored level: five levels a page, pages beyond the sixth ignored.
    int level = PlayerPrefsManager::GetSelectedLevel();
    // Level 12 gives 12 / 5 = 2 steps right, to page index 2. The steps only move the target; the
    // panel glides there in later Updates. Levels under 5 take no step and leave nearest-page mode
    // on.
    if (level >= 5 && level < 30)
        for (int i = 0; i < level / 5; ++i) MoveRight();
}

void ScrollRectSnap::MoveRight() {
    if (minButtonNum < bttnLength - 1) {
        minButtonNum += 1;
        // Without this the next Update would put the nearest page back in place of the one asked
        // for.
        targetNearestButton = false;
    } else {
        Debug::Log("Wont Work");
    }
}

void ScrollRectSnap::MoveLeft() {
    if (minButtonNum > 0) {
        minButtonNum -= 1;
        targetNearestButton = false;
    } else {
        Debug::Log("WontWork");
    }
}

void ScrollRectSnap::GoToButton(int buttonIndex) {
    targetNearestButton = false;
    // buttonIndex counts from 1. The range isn't checked here; Update glides only to an index that
    // lies within the list.
    minButtonNum = buttonIndex - 1;
}

// Hands the choice of page back to the nearest-page search and rearms messageSend, so that one
// arrival can be reported after this drag.
void ScrollRectSnap::StartDrag() {
    messageSend = false;
    lerpSpeed = 5.0f;
    dragging = true;
    targetNearestButton = true;
}

// Nearest-page mode stays on, so the strip settles on whichever page is closest at release.
void ScrollRectSnap::EndDrag() { dragging = false; }

void ScrollRectSnap::Update() {
    // The size test also holds Update back while distance doesn't match the button count.
    if (!center || static_cast<int>(distance.size()) != bttnLength) return;
    const float cx = CentreX(*center);
    for (int i = 0; i < bttnLength; ++i) {
        RectTransform* page = PageRect(bttn[static_cast<size_t>(i)]);
        float px = page ? CentreX(*page) : 0.0f;
        distReposition[static_cast<size_t>(i)] = cx - px;
        distance[static_cast<size_t>(i)] = std::fabs(distReposition[static_cast<size_t>(i)]);
    }
    if (targetNearestButton) {
        // The minimum is one of the stored values, so the exact comparison below finds it. On a
        // tie the later page wins.
        float minDistance = bttnLength ? *std::min_element(distance.begin(), distance.end()) : 0.0f;
        for (int i = 0; i < bttnLength; ++i)
            if (distance[static_cast<size_t>(i)] == minDistance) minButtonNum = i;
    }
    MarkCurrentPage();
    if (!dragging && minButtonNum >= 0 && minButtonNum < bttnLength)
        if (RectTransform* page = PageRect(bttn[static_cast<size_t>(minButtonNum)]))
            LerpToBttn(-page->anchoredPosition.x);
}

void ScrollRectSnap::MarkCurrentPage() {
    // SetActive is called only where a mark's state differs, not on every mark each frame.
    for (size_t i = 0; i < currentPageMarks.size(); ++i)
        if (GameObject* mark = currentPageMarks[i]; mark && mark->activeSelf() != (static_cast<int>(i) == minButtonNum))
            mark->SetActive(static_cast<int>(i) == minButtonNum);
}

void ScrollRectSnap::LerpToBttn(float position) {
    if (!panel) return;
    float x = panel->anchoredPosition.x;
    // Clamped so that a long frame lands on the target instead of passing it. At 0.02 s and speed
    // 5, t is 0.1, so a panel at 0 heading for -300 moves to -30.
    float t = Mathf::Clamp01(Time::deltaTime * lerpSpeed);
    float nx = x + (position - x) * t;
    // Easing alone covers just a share of the gap each frame, so the last 3 units are closed in
    // one go.
    if (std::fabs(position - nx) < 3.0f) nx = position;
    float ap = std::fabs(position);
    if (std::fabs(nx) >= ap - 1.0f && std::fabs(nx) <= ap + 1.0f && !messageSend) {
        messageSend = true;
        Arrived(minButtonNum);
    }
    panel->SetAnchoredPosition({nx, panel->anchoredPosition.y});
}

// Only page index 4, the fifth page, does something on arrival, and that is a log line.
void ScrollRectSnap::Arrived(int page) {
    if (page == 4) Debug::Log("MEssageSend");
}

}  // namespace nr
