/*
 * Runs tweens on game objects through a TweenRunner component, added to an object when its first
 * tween starts. The Tween functions fill a TweenData and hand it to the runner; the returned
 * handle keeps only the runner and an id, and looks the data up for each change. Every Update
 * takes a tween through its delay, its start, its cycles and its end. Stopping or ending only
 * marks a tween as done, and the data is freed later, so callbacks may start and stop tweens while
 * the list is being walked.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace eng {

enum class TweenKind { Move, Scale, Rotate, Value, Value3, ValueColor, Punch, Shake, Wait };
// Used by the kinds that write to the transform; value and wait tweens pass Position merely to
// fill the argument.
enum class TweenTarget { Position, Scale, Rotation };

// All kinds share this one struct and use the fields they need: a float value tween, for example,
// keeps its ends in from.x and to.x.
struct TweenData {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Move;
    TweenTarget target = TweenTarget::Position;
    Vec3 from{}, to{}, amount{};
    Color cFrom, cTo;
    bool fromGiven = false;  // from is fixed (MoveFrom/ScaleFrom) instead of read at start
    bool relative = false;   // to = start + amount (By forms; scale: start * factor)
    float time = 0;
    float delay = 0;
    float elapsed = 0;
    EaseType ease = EaseType::OutQuad;
    LoopType loop = LoopType::None;
    // Number of cycles to play; negative repeats without end. Ignored when loop is None.
    int loops = -1;
    // Cycles completed so far, from 0. In a ping-pong tween the odd ones run backwards.
    int cycle = 0;
    bool local = false;
    bool ignoreTimeScale = false;
    bool started = false;
    bool done = false;
    std::string name;
    // The transform's value when the tween began, after any delay. Punch and shake add their
    // offsets to it, not to the current value, so offsets do not pile up.
    Vec3 start{};
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::function<void(float)> onValue;
    std::function<void(Vec3)> onValue3;
    std::function<void(Color)> onColor;
};

// The tweens of one object. They are held by unique_ptr so that a TweenData stays at its address
// when a callback adds a tween and the vector grows; Update keeps a raw pointer across those
// calls.
class TweenRunner : public Component {
public:
    uint64_t Add(std::unique_ptr<TweenData> d) {
        // Stopped tweens go in the next update, which never comes while the object is hidden:
        // an object shown and hidden again and again would keep every one of them.
        if (!updating_) std::erase_if(tweens_, [](const std::unique_ptr<TweenData>& t) { return t->done; });
        // Ids start at 1 and are not reused within a runner, so an old handle cannot reach a newer
        // tween.
        d->id = ++nextId_;
        uint64_t id = d->id;
        tweens_.push_back(std::move(d));
        return id;
    }
    // Tweens that are done are treated as gone even while their data is still in the list.
    TweenData* Find(uint64_t id) {
        for (auto& t : tweens_)
            if (t->id == id && !t->done) return t.get();
        return nullptr;
    }
    // Marks without erasing, as a callback may call this in the middle of Update. No onComplete is
    // called from here.
    void StopAll() {
        for (auto& t : tweens_) t->done = true;
    }
    void StopNamed(std::string_view n) {
        for (auto& t : tweens_)
            if (t->name == n) t->done = true;
    }
    int Live() const {
        int n = 0;
        for (const auto& t : tweens_) n += t->done ? 0 : 1;
        return n;
    }

protected:
    void Update() override;

private:
    Vec3 Read(TweenTarget t, bool local) const;
    void Write(TweenTarget t, bool local, Vec3 v);
    void Begin(TweenData& d);
    void Apply(TweenData& d, float t);
    std::vector<std::unique_ptr<TweenData>> tweens_;
    uint64_t nextId_ = 0;
    // True while Update walks the list; Add must not erase then, since that would shift the
    // indices and free data in use.
    bool updating_ = false;
};

Vec3 TweenRunner::Read(TweenTarget t, bool local) const {
    Transform& tr = transform();
    switch (t) {
    case TweenTarget::Position: return local ? tr.localPosition() : tr.position();
    // Scale is read and written in local space whatever the flag says.
    case TweenTarget::Scale: return tr.localScale();
    case TweenTarget::Rotation: return local ? tr.localEulerAngles() : tr.eulerAngles();
    }
    return {};
}

void TweenRunner::Write(TweenTarget t, bool local, Vec3 v) {
    Transform& tr = transform();
    switch (t) {
    case TweenTarget::Position: local ? tr.SetLocalPosition(v) : tr.SetPosition(v); break;
    case TweenTarget::Scale: tr.SetLocalScale(v); break;
    case TweenTarget::Rotation: local ? tr.SetLocalEulerAngles(v) : tr.SetEulerAngles(v); break;
    }
}

// Runs in the first update after the delay, so the start is what the object has then, not when the
// tween was made. A By move from x = 1 with amount 2 gets to.x = 3; a By scale multiplies instead,
// so 2 with factor 1.5 becomes 3.
void TweenRunner::Begin(TweenData& d) {
    d.started = true;
    switch (d.kind) {
    case TweenKind::Move:
    case TweenKind::Scale:
    case TweenKind::Rotate:
        d.start = Read(d.target, d.local);
        // A From tween ends at the value the object has now and jumps to the given one. During a
        // delay the object therefore still shows its own value.
        if (d.fromGiven) {
            d.to = d.start;
            Write(d.target, d.local, d.from);
        } else {
            d.from = d.start;
            if (d.relative) d.to = d.kind == TweenKind::Scale ? Vec3::Scale(d.start, d.amount) : d.start + d.amount;
        }
        break;
    case TweenKind::Punch:
    case TweenKind::Shake: d.start = Read(d.target, d.local); break;
    default: break;
    }
}

// Shows the tween at t, which the caller has already reversed for a backward cycle. The lerps are
// unclamped so that back and elastic curves can overshoot the target.
void TweenRunner::Apply(TweenData& d, float t) {
    float e = Ease(d.ease, t);
    switch (d.kind) {
    case TweenKind::Move:
    case TweenKind::Scale:
    case TweenKind::Rotate: Write(d.target, d.local, Vec3::LerpUnclamped(d.from, d.to, e)); break;
    case TweenKind::Value:
        if (d.onValue) d.onValue(Mathf::LerpUnclamped(d.from.x, d.to.x, e));
        break;
    case TweenKind::Value3:
        if (d.onValue3) d.onValue3(Vec3::LerpUnclamped(d.from, d.to, e));
        break;
    case TweenKind::ValueColor:
        if (d.onColor)
            d.onColor(Color(Mathf::LerpUnclamped(d.cFrom.r, d.cTo.r, e), Mathf::LerpUnclamped(d.cFrom.g, d.cTo.g, e),
                            Mathf::LerpUnclamped(d.cFrom.b, d.cTo.b, e), Mathf::LerpUnclamped(d.cFrom.a, d.cTo.a, e)));
        break;
    // The punch curve is 0 at both ends, so the object comes back to its start value.
    case TweenKind::Punch: Write(d.target, d.local, d.start + d.amount * Ease(EaseType::Punch, t)); break;
    case TweenKind::Shake: {
        if (t >= 1.0f) {
            Write(d.target, d.local, d.start);
            break;
        }
        // The shake fades linearly: at t = 0.75 an amount of 8 moves the axis by at most 2 either
        // way, drawn anew in each update.
        float k = 1.0f - t;
        Vec3 j(d.amount.x * k * Random::Range(-1.0f, 1.0f), d.amount.y * k * Random::Range(-1.0f, 1.0f),
               d.amount.z * k * Random::Range(-1.0f, 1.0f));
        Write(d.target, d.local, d.start + j);
        break;
    }
    case TweenKind::Wait: break;
    }
    // Gets the position in the cycle before easing, not the eased value.
    if (d.onUpdate) d.onUpdate(t);
}

// Advances each tween by one frame, then frees those that are done. A tween goes through at most
// one cycle change per call.
void TweenRunner::Update() {
    // New tweens may be added by callbacks; walk by index over the ones present now.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        // Done in a destructor so that the flag is also cleared when a callback throws.
        ~Updating() { flag = false; }
    } updating(updating_);
    // Tweens added during the walk lie beyond n and have their first step in the next update.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        TweenData* d = tweens_[i].get();
        if (d->done) continue;
        float dt = d->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (d->delay > 0) {
            d->delay -= dt;
            if (d->delay > 0) continue;
            // The part of the frame after the delay ran out counts for the tween: with 0.05 s left
            // and a frame of 0.2 s, it starts with 0.15 s.
            dt = -d->delay;
            d->delay = 0;
        }
        if (!d->started) Begin(*d);
        d->elapsed += dt;
        // A duration of 0 or less completes its cycle in the first step and avoids the division.
        float t = d->time > 0 ? d->elapsed / d->time : 1.0f;
        if (t < 1.0f) {
            float shown = (d->loop == LoopType::PingPong && d->cycle % 2 == 1) ? 1.0f - t : t;
            Apply(*d, shown);
            continue;
        }
        // With loops = 3 the last cycle is the one where cycle is 2. A count of 0 still plays one
        // cycle, like 1.
        bool finalCycle = d->loop == LoopType::None || (d->loops >= 0 && d->cycle + 1 >= d->loops);
        if (!finalCycle) {
            ++d->cycle;
            // The excess carries over: a 1 s cycle at 1.1 s goes on from 0.1 s. This frame shows
            // the exact first position of the new cycle; the excess shows from the next one.
            d->elapsed -= d->time;
            // After a frame longer than a further whole cycle the rest is dropped instead of being
            // caught up.
            if (d->elapsed > d->time) d->elapsed = 0;
            float shown = d->loop == LoopType::PingPong && d->cycle % 2 == 1 ? 1.0f : 0.0f;
            Apply(*d, shown);
            continue;
        }
        // A ping-pong tween with an even number of cycles ends where it began: with loops = 2 the
        // last cycle is 1, which runs back to 0.
        float end = (d->loop == LoopType::PingPong && d->cycle % 2 == 1) ? 0.0f : 1.0f;
        Apply(*d, end);
        // Set before the callback, so inside onComplete the handle already says the tween is not
        // playing.
        d->done = true;
        if (d->onComplete) {
            auto fn = d->onComplete; // the callback may add tweens and move the vector
            fn();
        }
    }
    std::erase_if(tweens_, [](const std::unique_ptr<TweenData>& d) { return d->done; });
}

namespace {

// Finds or adds the runner. Stop and Count ask for the component themselves, so that they do not
// add one to an object without tweens.
TweenRunner* RunnerOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<TweenRunner>()) return r;
    return go->AddComponent<TweenRunner>();
}

// Without an object the data is dropped and an empty handle returned, so none of its callbacks
// will run.
TweenHandle Start(GameObject* go, std::unique_ptr<TweenData> d) {
    TweenRunner* r = RunnerOf(go);
    if (!r) return {};
    uint64_t id = r->Add(std::move(d));
    return TweenHandle(Ref<TweenRunner>(r), id);
}

std::unique_ptr<TweenData> Make(TweenKind k, TweenTarget t, float time) {
    auto d = std::make_unique<TweenData>();
    d->kind = k;
    d->target = t;
    d->time = time;
    // Apply shapes these two from t itself and does not use the eased value.
    if (k == TweenKind::Punch || k == TweenKind::Shake) d->ease = EaseType::Linear;
    return d;
}

// What the vector handed to a transform tween stands for.
enum class TweenArg { To, From, By, Amount };

// The move, scale, rotate, punch and shake forms differ only in kind, target, which field the
// vector fills and whether they work in local space.
TweenHandle StartTransform(GameObject* go, TweenKind k, TweenTarget t, TweenArg arg, Vec3 v, float time,
                           bool local = false) {
    auto d = Make(k, t, time);
    switch (arg) {
    case TweenArg::To: d->to = v; break;
    case TweenArg::From:
        d->from = v;
        d->fromGiven = true;
        break;
    // The target is not known yet; Begin works it out from the amount once it has read the start.
    case TweenArg::By:
        d->amount = v;
        d->relative = true;
        break;
    case TweenArg::Amount: d->amount = v; break;
    }
    d->local = local;
    return Start(go, std::move(d));
}

} // namespace

// Looked up anew on each call, because Update may have freed the data since. With the runner gone
// or the tween done this is null, and the setters below change nothing but still return the handle
// for chaining.
TweenData* TweenHandle::Data() const {
    TweenRunner* r = runner_.Get();
    return r ? r->Find(id_) : nullptr;
}
// Update checks the delay before anything else, so a delay set on a running tween pauses it for
// that long.
TweenHandle& TweenHandle::Delay(float s) {
    if (auto* d = Data()) d->delay = s;
    return *this;
}
TweenHandle& TweenHandle::Ease(EaseType e) {
    if (auto* d = Data()) d->ease = e;
    return *this;
}
TweenHandle& TweenHandle::Loops(LoopType type, int count) {
    if (auto* d = Data()) {
        d->loop = type;
        d->loops = count;
    }
    return *this;
}
// Call it before the first step: Begin reads the start in the chosen space, and a later change
// would write those numbers into the other one.
TweenHandle& TweenHandle::Local(bool on) {
    if (auto* d = Data()) d->local = on;
    return *this;
}
TweenHandle& TweenHandle::IgnoreTimeScale(bool on) {
    if (auto* d = Data()) d->ignoreTimeScale = on;
    return *this;
}
TweenHandle& TweenHandle::Name(std::string name) {
    if (auto* d = Data()) d->name = std::move(name);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* d = Data()) d->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
    if (auto* d = Data()) d->onUpdate = std::move(fn);
    return *this;
}
bool TweenHandle::IsPlaying() const { return Data() != nullptr; }
// Leaves the object at the value last written.
void TweenHandle::Stop() {
    if (auto* d = Data()) d->done = true;
}

TweenHandle Tween::MoveTo(GameObject* go, Vec3 to, float time) {
    return StartTransform(go, TweenKind::Move, TweenTarget::Position, TweenArg::To, to, time);
}
TweenHandle Tween::MoveFrom(GameObject* go, Vec3 from, float time) {
    return StartTransform(go, TweenKind::Move, TweenTarget::Position, TweenArg::From, from, time);
}
TweenHandle Tween::MoveBy(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Move, TweenTarget::Position, TweenArg::By, amount, time);
}
TweenHandle Tween::ScaleTo(GameObject* go, Vec3 to, float time) {
    return StartTransform(go, TweenKind::Scale, TweenTarget::Scale, TweenArg::To, to, time);
}
TweenHandle Tween::ScaleFrom(GameObject* go, Vec3 from, float time) {
    return StartTransform(go, TweenKind::Scale, TweenTarget::Scale, TweenArg::From, from, time);
}
TweenHandle Tween::ScaleBy(GameObject* go, Vec3 factor, float time) {
    return StartTransform(go, TweenKind::Scale, TweenTarget::Scale, TweenArg::By, factor, time);
}
// The angles are interpolated as a plain vector, not along the shortest turn: from 350 to 10 goes
// back through 180.
TweenHandle Tween::RotateTo(GameObject* go, Vec3 to, float time) {
    return StartTransform(go, TweenKind::Rotate, TweenTarget::Rotation, TweenArg::To, to, time);
}
TweenHandle Tween::RotateBy(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Rotate, TweenTarget::Rotation, TweenArg::By, amount, time);
}
// The owner's runner drives the tween, but its transform is not touched; the values go only to
// onValue.
TweenHandle Tween::ValueTo(GameObject* owner, float from, float to, float time, std::function<void(float)> onValue) {
    auto d = Make(TweenKind::Value, TweenTarget::Position, time);
    d->from.x = from;
    d->to.x = to;
    d->onValue = std::move(onValue);
    return Start(owner, std::move(d));
}
TweenHandle Tween::ValueTo(GameObject* owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> onValue) {
    auto d = Make(TweenKind::Value3, TweenTarget::Position, time);
    d->from = from;
    d->to = to;
    d->onValue3 = std::move(onValue);
    return Start(owner, std::move(d));
}
TweenHandle Tween::ValueTo(GameObject* owner, Color from, Color to, float time, std::function<void(Color)> onValue) {
    auto d = Make(TweenKind::ValueColor, TweenTarget::Position, time);
    d->cFrom = from;
    d->cTo = to;
    d->onColor = std::move(onValue);
    return Start(owner, std::move(d));
}
TweenHandle Tween::PunchPosition(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Punch, TweenTarget::Position, TweenArg::Amount, amount, time, true);
}
TweenHandle Tween::PunchScale(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Punch, TweenTarget::Scale, TweenArg::Amount, amount, time);
}
TweenHandle Tween::PunchRotation(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Punch, TweenTarget::Rotation, TweenArg::Amount, amount, time, true);
}
TweenHandle Tween::ShakePosition(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Shake, TweenTarget::Position, TweenArg::Amount, amount, time);
}
TweenHandle Tween::ShakeScale(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Shake, TweenTarget::Scale, TweenArg::Amount, amount, time);
}
TweenHandle Tween::ShakeRotation(GameObject* go, Vec3 amount, float time) {
    return StartTransform(go, TweenKind::Shake, TweenTarget::Rotation, TweenArg::Amount, amount, time, true);
}
// Writes nothing and serves for its callbacks: onComplete runs once the time has passed.
TweenHandle Tween::Wait(GameObject* owner, float time) {
    return Start(owner, Make(TweenKind::Wait, TweenTarget::Position, time));
}

void Tween::Stop(GameObject* go, bool includeChildren) {
    if (!go) return;
    if (auto* r = go->GetComponent<TweenRunner>()) r->StopAll();
    // Passes true on, so the whole subtree is stopped, not just the direct children.
    if (includeChildren)
        for (int i = 0; i < go->ChildCount(); ++i) Stop(go->GetChild(i), true);
}

void Tween::Stop(GameObject* go, std::string_view name) {
    if (!go) return;
    if (auto* r = go->GetComponent<TweenRunner>()) r->StopNamed(name);
}

// Includes tweens still in their delay, but not those already stopped and waiting to be freed.
int Tween::Count(GameObject* go) {
    if (!go) return 0;
    auto* r = go->GetComponent<TweenRunner>();
    return r ? r->Live() : 0;
}

} // namespace eng
