#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiPointer.h"

namespace nr {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class InputScriptPlayer;
class InputSystem;
class RectTransform;
class Transform;

// The UI's event system and drawing pass. Before the per-frame calls it lays the canvases out
// and routes every pointer (mouse and each touch on its own): the top-most raycast target under
// a pointer decides, and the nearest object from it up through its parents that handles an
// event gets it (press, release, click when released over the pressed control, drags past a
// small threshold, wheel). Hidden objects, disabled canvases and graphics, and canvas groups
// that block nothing take no pointers. After the late calls it lays out again and writes the
// frame's UiDrawList: canvases by sorting order, elements in hierarchy order, consecutive
// triangles with one texture and clip rectangle in one batch.
class UiSystem : public WorldSystem {
public:
    // Pointer id of the mouse; touches use their finger ids (0 and up).
    static constexpr int kMousePointer = -1;

    UiSystem();
    ~UiSystem() override;

    // The UI system of the current world, or null.
    static UiSystem* Current();

    void PreUpdate() override;
    void PostLateUpdate() override;
    void OnActiveChanged(Component* c, bool activeAndEnabled) override;
    void OnComponentDestroyed(Component* c) override;

    // Where pointers come from each frame. Unset, they come from the Input state when the world
    // has an InputSystem (mouse as pointer -1, touches by finger id), and so do typed text and
    // editing keys for the focused input field; the input script's click, press and release are
    // then hooked to ScriptClick, ScriptPress and ScriptRelease unless the app set them.
    using PointerSource = std::function<void(std::vector<UiPointer>&)>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    // Adds one pointer state for the next frame's routing, after the source's (tests).
    void SubmitPointer(const UiPointer& p) { queued_.push_back(p); }
    // Routes pointers at once (tests that step one phase at a time).
    void ProcessPointers();
    // Movement before a press turns into a drag, window pixels.
    float dragThreshold = 10.0f;

    // The pointer was over a UI element when it was last routed.
    bool IsPointerOverUI(int pointerId = kMousePointer) const;
    bool IsPointOverUI(Vector2 windowPosition);
    // The object of the top-most raycast target at a window point, or null.
    GameObject* Raycast(Vector2 windowPosition);

    // The input script's click, press and release: reach a control by its object path and
    // press it as a finger would (release over it clicks). False, with a warning, when there
    // is no such object or it is hidden, disabled, not interactable or takes no presses.
    bool ScriptClick(const std::string& path);
    bool ScriptPress(const std::string& path);
    bool ScriptRelease(const std::string& path);

    // Text typed by the player (SDL text input) and editing keys, for the focused input field.
    void OnTextInput(const std::string& utf8);
    void OnEditKey(EditKey key);
    // An input field is focused: the app should show the on-screen keyboard / take text input.
    bool wantsTextInput() const;
    InputField* focusedField() const;
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);

    // The draw list of the last frame (built when asked for if no renderer took it).
    const UiDrawList& drawList() const;
    // Lays out and builds the draw list now.
    void Rebuild();
    // Canvases drawn in the last pass, in drawing order.
    const std::vector<Canvas*>& drawnCanvases() const { return drawn_; }

private:
    struct Hit {
        Ref<GameObject> object;
        UiLayout::Frame frame;
        Rect bounds;
        Rect clip;
        bool clipped = false;
    };
    struct State {
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    struct Track {
        PointerEventData data;
        Ref<GameObject> press, drag, hover;
        Vector2 last;
        bool hasLast = false;
        bool down = false;
        bool over = false;
    };

    void Pass(bool draw);
    // Visits an element and what is below it, adding each to the record being made (if any);
    // `parent` is the record index of the element above.
    void Visit(Transform* t, const UiLayout::Frame& f, State st, bool draw, bool isCanvasRoot, int parent);
    void VisitBody(Transform* t, const UiLayout::Frame& f, State st, bool draw, bool isCanvasRoot, int me);
    // The pass without drawing when the last walk's record still holds: every element's own
    // layout inputs are compared with what it was laid out from, and only the elements that
    // changed are laid out again, with everything below them. False when the record cannot
    // serve (a change of shape, another set of canvases): the caller walks everything.
    bool Revalidate();
    bool Relayout(size_t node);
    void CollectHits();
    void Emit(Graphic* g, const UiLayout::Frame& f, const State& st);
    void Route(const UiPointer& p);
    static Rect Bounds(const UiLayout::Frame& f);
    static bool Intersect(const Rect& a, const Rect& b, Rect& out);
    GameObject* HandlerFor(GameObject* from, UiEvent e) const;
    GameObject* DragHandlerFor(GameObject* from) const;
    bool Send(GameObject* target, UiEvent e, PointerEventData& d);
    // The control at a path if it can take a scripted press; null with a warning otherwise.
    GameObject* ScriptTarget(const std::string& path, const char* verb, GameObject*& pressTarget);
    bool ScriptPressAs(const std::string& path, const char* verb);
    void ScanCanvases();
    void HookScript(InputSystem& input);
    void ReadTextInput();

public:
    // The Input state's mouse and touches as UI pointers.
    static void ReadInputPointers(std::vector<UiPointer>& out);

private:
    // What a component is to the UI pass (bits), found once per class.
    enum UiRole : uint8_t {
        kRoleCanvas = 1,
        kRoleGroup = 2,
        kRoleLayout = 4,
        kRoleGraphic = 8,
        kRoleMask = 16,
        kRoleScroll = 32,
        kRoleHandler = 64,
    };
    static uint8_t RolesOf(Component* c);
    std::vector<uint8_t> roleStack_;    // the roles of the components of the objects being visited
    std::vector<Transform*> kidStack_;  // the children of the objects being visited

    // One element as the last walk found it, in walk order (each followed by the elements below
    // it): what it was laid out from, what it gave, and the pointer target it was. The record
    // lets a frame in which nothing in the UI changed skip the walk (Revalidate).
    struct Node {
        Transform* t = nullptr;
        RectTransform* rt = nullptr;
        int parent = -1;             // index of the element above it; -1 for a canvas root
        uint32_t end = 0;            // one past the last element below it
        uint8_t roles = 0;           // the roles of its components, together
        bool underViewport = false;  // laid out while a scroll view's viewport was looked for
        bool hit = false;            // a pointer target
        bool clipped = false;
        State state;            // what it was visited with
        UiLayout::Frame frame;  // its frame
        Rect bounds, clip;
        // What it was laid out from: its RectTransform's fields, its transform's local values.
        float inputs[20] = {};
        size_t componentCount = 0;
        const void* components = nullptr;
        uint64_t children = 0;     // the child list (order and members)
        uint64_t looks = 0;        // canvas groups, raycast targets and scroll views on it
        Canvas* canvas = nullptr;  // a canvas root: its canvas
    };
    static void InputsOf(const Node& n, float out[20]);
    static uint64_t ChildrenKey(const Transform* t);
    static uint64_t LooksKey(const GameObject* go, uint8_t roles);
    std::vector<Node> nodes_;
    std::vector<Node> relaid_;                // the elements a partial layout gave
    std::vector<Canvas*> recorded_;           // the canvases of the record, in drawing order
    bool recordValid_ = false;                // nothing structural has changed since the record
    std::vector<Node>* recording_ = &nodes_;  // where the walk adds what it visits; null: nowhere
    size_t recordBase_ = 0;                   // record index of the first element of *recording_
    int passDepth_ = 0;

    InputScriptPlayer* hooked_ = nullptr;

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawn_;
    bool scanned_ = false;
    std::vector<Hit> hits_;
    std::vector<Transform*> viewports_;
    UiDrawList list_;
    bool listStale_ = false;  // the last frame's pass built no draw list
    UiMesh scratch_;
    std::vector<uint8_t> ownColor_;
    PointerSource source_;
    std::vector<UiPointer> queued_;
    std::vector<UiPointer> incoming_;
    std::map<int, Track> tracks_;
    struct Scripted {
        Ref<GameObject> press;
        int id = 0;
    };
    std::map<std::string, Scripted> scripted_;
    int nextScriptId_ = -1000;
    Ref<InputField> focused_;
};

}  // namespace nr
