#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace nr {

// The paged career level strip: it settles on the page nearest the centre marker after a drag,
// or on the page an arrow or page button asks for, and starts on the page of the stored level.
class ScrollRectSnap : public Component {
    NR_COMPONENT(ScrollRectSnap, Component);

public:
    Ref<RectTransform> panel;       // the strip that moves horizontally
    std::vector<Ref<Button>> bttn;  // one per page, left to right
    // One per page, left to right: the mark on that page's button, shown while the page is the
    // one the strip shows or settles on.
    std::vector<Ref<GameObject>> currentPageMarks;
    Ref<RectTransform> center;  // centre marker of the viewport
    int startButton = 1;        // 1-based start page
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;
    bool messageSend = false;
    float lerpSpeed = 5.0f;  // approach rate per second
    bool targetNearestButton = true;
    // Reference units the strip moves per page at start.
    float pageWidth = 300.0f;

    void StartDrag();
    void EndDrag();
    void MoveLeft();
    void MoveRight();
    void GoToButton(int buttonIndex);
    void LerpToBttn(float position);

    void Start() override;
    void Update() override;

private:
    void Arrived(int page);
    void MarkCurrentPage();
};

}  // namespace nr
