/*
 * Runs a controller's state machine and turns it into bone transforms. Animate drives a frame:
 * Bind picks up a changed controller or limb, state times advance, a transition may start,
 * SampleState adds weighted clips to the pose, and after the pose is applied come events,
 * OnAnimatorIK and RunIK. States are indices into bound_, with next_ at -1 outside a fade, and
 * values_ runs parallel to bound_->parameters. State times are normalized, so 1 is one pass
 * through the state, and they keep growing beyond it when a state loops.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimCodecs.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace nr {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::runtimeAnimatorController);
    t.Field("speed", &Animator::speed);
    t.Field("limbs", &Animator::limbs);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    // Data sees PlayState under the name Play, because that form takes just the state name.
    t.Method("Play", &Animator::PlayState);
}

void Animator::Awake() { Bind(); }

void Animator::OnEnable() { AnimationSystem::Ensure()->Add(this); }

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Current()) s->Remove(this);
}

// Removing an animator that is not listed does nothing, so this may follow OnDisable. Current is
// used rather than Ensure so that teardown never adds a system.
void Animator::OnDestroy() {
    if (auto* s = AnimationSystem::Current()) s->Remove(this);
}

// Compares the limbs and the controller with those seen last and rebuilds only what changed, so it
// is cheap to call often. Animate, the parameter setters, Play and CrossFade call it first, which
// lets code assign a controller and use it at once.
void Animator::Bind() {
    if (!pose_.bound()) pose_.Bind(transform());
    // Limb chains follow the end bones named in `limbs` (set by data before Awake, or later by code).
    const std::array<GameObject*, 4> ends{limbs.leftFoot.get(), limbs.rightFoot.get(), limbs.leftHand.get(),
                                          limbs.rightHand.get()};
    // The index g ties together chain, goal and hint. Both IK enums must therefore keep the order
    // used here: left foot, right foot, left hand, right hand.
    for (size_t g = 0; g < 4; ++g) {
        if (chainEnds_[g] == ends[g]) continue;
        chainEnds_[g] = ends[g];
        Chain c;
        GameObject* end = ends[g];
        // A two-bone chain needs a parent and a grandparent above the end bone. Without them the
        // chain stays empty, and the goal setup and RunIK skip that limb.
        if (end && end->transform()->parent() && end->transform()->parent()->parent()) {
            c.end = end->transform();
            c.mid = c.end->parent();
            c.upper = c.mid->parent();
            for (Transform* b : {c.upper, c.mid, c.end}) pose_.Drive(b);
        }
        chains_[g] = c;
    }
    // With the same controller, parameter values and the playing state are kept. A different one
    // resets everything below, because the old state and parameter indices mean nothing in its
    // lists. A null controller leaves current_ at -1, and Animate then returns early.
    if (bound_ == runtimeAnimatorController) return;
    bound_ = runtimeAnimatorController;
    values_.clear();
    next_ = -1;
    current_ = -1;
    if (!bound_) return;
    for (const auto& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    current_ = bound_->defaultState;
    curTime_ = 0.0f;
    curFresh_ = true;
}

// ---- parameters ----

Animator::Value* Animator::Param(const std::string& param, AnimatorControllerParameterType type, const char* op) {
    // Binding first makes the write land in the values of a newly assigned controller; done later,
    // Bind would overwrite it with the defaults.
    Bind();
    if (bound_) {
        int i = bound_->FindParameter(param);
        if (i >= 0 && bound_->parameters[static_cast<size_t>(i)].type == type) return &values_[static_cast<size_t>(i)];
    }
    // The insert succeeds once per name, so a setter called every frame with a bad name logs a
    // single warning. The set is keyed by name alone, whatever the operation or type.
    if (warned_.insert(param).second)
        Debug::LogWarning(fmt::format("Animator on \"{}\": {} \"{}\": no parameter of that name and type",
                                      gameObject() ? gameObject()->name : "", op, param));
    return nullptr;
}

// The reading lookup neither binds nor warns. After a new controller is assigned, the getters keep
// answering from the old one until something calls Bind. A miss gives null, which the getters turn
// into 0 or false.
const Animator::Value* Animator::Param(const std::string& param, AnimatorControllerParameterType type) const {
    if (!bound_) return nullptr;
    int i = bound_->FindParameter(param);
    if (i < 0 || bound_->parameters[static_cast<size_t>(i)].type != type) return nullptr;
    return &values_[static_cast<size_t>(i)];
}

void Animator::SetFloat(const std::string& param, float value) {
    if (Value* v = Param(param, AnimatorControllerParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(const std::string& param, int value) {
    if (Value* v = Param(param, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetBool(const std::string& param, bool value) {
    if (Value* v = Param(param, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}
// A trigger shares the bool slot of Value. It stays set until a transition with a condition on it
// fires, or until ResetTrigger or a controller change clears it.
void Animator::SetTrigger(const std::string& param) {
    if (Value* v = Param(param, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& param) {
    if (Value* v = Param(param, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(const std::string& param) const {
    const Value* v = Param(param, AnimatorControllerParameterType::Float);
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(const std::string& param) const {
    const Value* v = Param(param, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}
bool Animator::GetBool(const std::string& param) const {
    const Value* v = Param(param, AnimatorControllerParameterType::Bool);
    if (!v) v = Param(param, AnimatorControllerParameterType::Trigger);
    return v && v->b;
}

// ---- states ----

void Animator::Play(const std::string& stateName, float normalizedTime) {
    Bind();
    int s = bound_ ? bound_->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning(fmt::format("Animator on \"{}\": no state \"{}\" to play",
                                      gameObject() ? gameObject()->name : "", stateName));
        return;
    }
    // Any running fade is dropped, so the pose jumps. Marking the state fresh lets an event lying
    // exactly at normalizedTime fire in the next Animate.
    next_ = -1;
    current_ = s;
    curTime_ = normalizedTime;
    curFresh_ = true;
}

void Animator::CrossFade(const std::string& stateName, float duration, float normalizedTime) {
    Bind();
    int s = bound_ ? bound_->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning(fmt::format("Animator on \"{}\": no state \"{}\" to cross-fade to",
                                      gameObject() ? gameObject()->name : "", stateName));
        return;
    }
    if (next_ >= 0) {
        // A fade in progress ends where it was heading.
        current_ = next_;
        curTime_ = nextTime_;
        curFresh_ = nextFresh_;
        next_ = -1;
    }
    // If A was fading to B, the new fade runs from B to the requested state, and A leaves the pose
    // at once.
    StartTransition(s, duration, normalizedTime);
}

std::string Animator::GetCurrentStateName() const {
    return bound_ && current_ >= 0 ? bound_->states[static_cast<size_t>(current_)].name : std::string();
}

std::string Animator::GetNextStateName() const {
    return bound_ && next_ >= 0 ? bound_->states[static_cast<size_t>(next_)].name : std::string();
}

float Animator::GetStateWeight(const std::string& stateName) const {
    if (!bound_) return 0.0f;
    int s = bound_->FindState(stateName);
    if (s < 0) return 0.0f;
    // With 0.1 s of a 0.4 s fade done, w is 0.25: the current state has 0.75 and the next one
    // 0.25. A state fading to itself matches both tests below and gets the sum, 1.
    float w = next_ >= 0 && fadeDuration_ > 0.0f ? std::min(1.0f, fadeTime_ / fadeDuration_) : 0.0f;
    float weight = 0.0f;
    if (s == current_) weight += next_ >= 0 ? 1.0f - w : 1.0f;
    if (s == next_) weight += w;
    return weight;
}

// Conditions are joined by "and"; a transition without conditions holds at once, leaving its exit
// time, if any, as the sole gate.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    using M = AnimatorCondition::Mode;
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        bool isInt = bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Int;
        float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v.b;
                break;
            case M::IfNot:
                ok = !v.b;
                break;
            case M::Greater:
                ok = x > c.threshold;
                break;
            case M::Less:
                ok = x < c.threshold;
                break;
            case M::Equals:
                ok = x == c.threshold;
                break;
            case M::NotEqual:
                ok = x != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::StartTransition(int to, float duration, float offset) {
    next_ = to;
    nextTime_ = offset;
    nextFresh_ = true;
    fadeTime_ = 0.0f;
    fadeDuration_ = std::max(0.0f, duration);
    // A zero or negative duration is a cut: the target becomes current immediately and next_
    // returns to -1, which is how Animate recognises it.
    if (fadeDuration_ <= 0.0f) {
        current_ = next_;
        curTime_ = nextTime_;
        curFresh_ = true;
        next_ = -1;
    }
}

float Animator::StateLength(int state) const {
    const AnimatorState& s = bound_->states[static_cast<size_t>(state)];
    if (!s.IsBlend()) return s.clip ? s.clip->length : 1.0f;
    // A blend's children run in step: its length is their weighted length.
    std::vector<float>& w = lengthWeights_;
    const BlendTree& b = s.blend;
    float x = b.parameter >= 0 ? values_[static_cast<size_t>(b.parameter)].f : 0.0f;
    float y = b.parameterY >= 0 ? values_[static_cast<size_t>(b.parameterY)].f : 0.0f;
    b.ComputeWeights(x, y, w);
    float len = 0.0f;
    // Weights 0.25 and 0.75 on clips of 1 s and 0.6 s give 0.25 + 0.45 = 0.7 s. A child without a
    // clip counts as 1 s.
    for (size_t i = 0; i < w.size(); ++i) len += w[i] * (b.children[i].clip ? b.children[i].clip->length : 1.0f);
    // Animate divides by this length, so a sum near zero is replaced by 1.
    return len > 1e-4f ? len : 1.0f;
}

// Queues the events in the span after prevNorm up to and including norm. Leaving out the lower end
// keeps an event that fell exactly on one frame's end from firing again in the next. A state that
// stands still or runs backwards queues nothing.
void Animator::CollectEvents(const AnimationClip& clip, float prevNorm, float norm) {
    if (clip.events.empty() || norm <= prevNorm) return;
    for (const auto& e : clip.events) {
        float en = e.time / clip.length;
        if (clip.loop) {
            // Tries the event in every loop the step touches. For an event at 0.5 and a step from
            // 0.9 to 1.6, k is 0 and 1: 0.5 is already past, 1.5 fires. A step spanning several
            // loops fires it once per loop.
            for (float k = std::floor(prevNorm); k <= std::floor(norm); k += 1.0f) {
                float x = en + k;
                if (x > prevNorm && x <= norm) firing_.push_back(&e);
            }
        } else if (en > prevNorm && en <= std::min(norm, 1.0f)) {
            firing_.push_back(&e);
        }
    }
}

void Animator::SampleState(int state, float normalizedTime, float prevNormalizedTime, float weight) {
    // A state without weight adds no pose and queues no events either.
    if (weight <= 0.0f) return;
    const AnimatorState& s = bound_->states[static_cast<size_t>(state)];
    if (!s.IsBlend()) {
        if (!s.clip) return;
        pose_.Add(s.clip, s.clip->WrapTime(normalizedTime * s.clip->length), weight);
        CollectEvents(*s.clip, prevNormalizedTime, normalizedTime);
        return;
    }
    const BlendTree& b = s.blend;
    float x = b.parameter >= 0 ? values_[static_cast<size_t>(b.parameter)].f : 0.0f;
    float y = b.parameterY >= 0 ? values_[static_cast<size_t>(b.parameterY)].f : 0.0f;
    if (b.parameter >= 0 &&
        bound_->parameters[static_cast<size_t>(b.parameter)].type == AnimatorControllerParameterType::Int)
        x = static_cast<float>(values_[static_cast<size_t>(b.parameter)].i);
    if (b.parameterY >= 0 &&
        bound_->parameters[static_cast<size_t>(b.parameterY)].type == AnimatorControllerParameterType::Int)
        y = static_cast<float>(values_[static_cast<size_t>(b.parameterY)].i);
    b.ComputeWeights(x, y, blendWeights_);
    size_t dominant = 0;
    for (size_t i = 0; i < b.children.size(); ++i) {
        const AnimationClipRef& c = b.children[i].clip;
        if (!c) continue;
        // Children share the normalized time, which keeps their strides aligned: at 0.5 a 1 s clip
        // is sampled at 0.5 s and a 0.6 s clip at 0.3 s.
        pose_.Add(c, c->WrapTime(normalizedTime * c->length), weight * blendWeights_[i]);
        if (blendWeights_[i] > blendWeights_[dominant]) dominant = i;
    }
    // Events of a blend come from its strongest clip only, so a footstep is not heard twice.
    if (b.children[dominant].clip) CollectEvents(*b.children[dominant].clip, prevNormalizedTime, normalizedTime);
}

void Animator::Animate(float dt) {
    Bind();
    if (!bound_ || current_ < 0) return;
    float step = dt * speed;

    // Advance the playing states.
    float curPrev = curFresh_ ? curTime_ - 1e-6f : curTime_;
    curFresh_ = false;
    // Seconds become a share of the state's length: a 0.1 s step at speed 1 moves a 0.5 s state on
    // by 0.2.
    curTime_ += step * bound_->states[static_cast<size_t>(current_)].speed / StateLength(current_);
    float nextPrev = 0.0f;
    if (next_ >= 0) {
        // CollectEvents leaves out the lower end of the span, so a fresh state starts a hair
        // earlier to include an event exactly at its start time. The current state is treated the
        // same way above.
        nextPrev = nextFresh_ ? nextTime_ - 1e-6f : nextTime_;
        nextFresh_ = false;
        nextTime_ += step * bound_->states[static_cast<size_t>(next_)].speed / StateLength(next_);
        // The fade counts plain dt, so the animator's speed changes how fast states play but not
        // how long a fade takes.
        fadeTime_ += dt;
        if (fadeTime_ >= fadeDuration_) {
            // The finished fade hands over its time and its previous time, so the events of this
            // step are still collected from the right span. With next_ cleared, a new transition
            // may start in this same frame.
            current_ = next_;
            curTime_ = nextTime_;
            curPrev = nextPrev;
            next_ = -1;
        }
    }

    // The first transition whose conditions hold: from any state, then from the current one.
    if (next_ < 0) {
        // Looked for only outside a fade. Within a pass the order of the list is the priority, and
        // a from of -1 means any state.
        const AnimatorStateTransition* fire = nullptr;
        for (int pass = 0; pass < 2 && !fire; ++pass) {
            for (const auto& t : bound_->transitions) {
                if (pass == 0 ? t.from != -1 : t.from != current_) continue;
                // Without this, an any-state transition whose bool stays true would restart its
                // own target again and again.
                if (t.from == -1 && t.to == current_ && !t.canTransitionToSelf) continue;
                // curTime_ is not wrapped, so with an exit time of 0.9 a looping state may leave
                // at any moment from 0.9 on, not just near the end of a loop.
                if (t.hasExitTime && curTime_ < t.exitTime) continue;
                if (!ConditionsHold(t)) continue;
                fire = &t;
                break;
            }
        }
        if (fire) {
            // Uses up the triggers this transition tested; other triggers stay set for later
            // transitions.
            for (const auto& c : fire->conditions)
                if (bound_->parameters[static_cast<size_t>(c.parameter)].type ==
                    AnimatorControllerParameterType::Trigger)
                    values_[static_cast<size_t>(c.parameter)].b = false;
            StartTransition(fire->to, fire->duration, fire->offset);
            // curPrev still belongs to the state just left, so it is moved to the new state's
            // start. The fresh mark is cleared because this frame already collects the opening
            // events.
            if (next_ < 0) {
                curPrev = curTime_ - 1e-6f;  // a cut: the new state begins now
                curFresh_ = false;
            }
        }
    }

    // Pose.
    firing_.clear();
    float w = next_ >= 0 && fadeDuration_ > 0.0f ? std::min(1.0f, fadeTime_ / fadeDuration_) : 0.0f;
    SampleState(current_, curTime_, curPrev, next_ >= 0 ? 1.0f - w : 1.0f);
    // In the frame a transition starts a fade, w is 0 and the incoming state is skipped.
    // nextFresh_ stays set, so its opening events come due in the next frame.
    if (next_ >= 0) SampleState(next_, nextTime_, nextPrev, w);
    pose_.Apply();

    // Animation events call the named operation on every component of this object.
    if (!firing_.empty()) {
        auto due = firing_;
        GameObject* go = gameObject();
        for (const AnimationEvent* e : due) {
            // Gathered anew for each event, so a component added by one event's handler also
            // receives the following events.
            std::vector<Component*> targets;
            for (const auto& c : go->components()) targets.push_back(c.get());
            for (Component* c : targets) c->SendMessage(e->functionName, e->arg);
        }
    }

    // Limb goals start at the animated pose; the object's components then set what they want.
    for (size_t g = 0; g < 4; ++g) {
        const Chain& c = chains_[g];
        if (!c.end) continue;
        // Read after Apply, so the goals hold this frame's animated pose, including any changes
        // made by event handlers. Weights are left alone.
        goals_[g].position = c.end->position();
        goals_[g].rotation = c.end->rotation();
        hints_[g].position = c.mid->position();
    }
    {
        // A copy: a handler may add components. Kept between frames, so a frame allocates nothing.
        std::vector<Component*>& targets = ikTargets_;
        targets.clear();
        for (const auto& c : gameObject()->components()) targets.push_back(c.get());
        // The enabled test is made just before each call, so a handler that disables a later
        // component also cancels its turn.
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i]->isActiveAndEnabled()) targets[i]->OnAnimatorIK(0);
    }
    RunIK();
}

// ---- IK ----

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    goals_[static_cast<size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    goals_[static_cast<size_t>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    hints_[static_cast<size_t>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    hints_[static_cast<size_t>(hint)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Null until Bind has seen a limb with a complete chain; this getter does not bind by itself.
Transform* Animator::GetBoneTransform(AvatarIKGoal goal) const { return chains_[static_cast<size_t>(goal)].end; }

void Animator::RunIK() {
    for (size_t g = 0; g < 4; ++g) {
        const Chain& c = chains_[g];
        const GoalState& goal = goals_[g];
        if (!c.end || (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f)) continue;
        if (goal.positionWeight > 0.0f) {
            // The weight moves the target, not the solved joints: with the foot at height 0, a
            // goal at 0.2 and weight 0.25, the solver reaches for 0.05.
            Vector3 target = Vector3::Lerp(c.end->position(), goal.position, goal.positionWeight);
            Vector3 hint = Vector3::Lerp(c.mid->position(), hints_[g].position, hints_[g].weight);
            TwoBoneIK::Apply(c.upper, c.mid, c.end, target, hint);
        }
        // Done after the position solve, because turning the upper bones carries the end bone's
        // world rotation along.
        if (goal.rotationWeight > 0.0f)
            c.end->SetRotation(Quaternion::Slerp(c.end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace nr
