#pragma once

#include "platform/animation/LinkGuard.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/RectTransform.h"

namespace ff {

// How a track moves from one keyframe to the next.
enum class Ease { Linear, InOut };

enum class ClipLoop { No, Yes };

// A short named clip of property tracks over an object's animated pose:
// scale, offset (reference units), rotation (degrees), opacity (0…1) and
// colour tint. A clip writes only the fields it has a track for, so two
// animators on one object can share it when they animate different fields.
// Built once, then shared as immutable data (std::shared_ptr<const AnimationClip>).
class AnimationClip {
public:
    explicit AnimationClip(std::string name, ClipLoop loop = ClipLoop::No);

    // Keyframes may be added in any order; `ease` shapes the stretch from
    // this key to the next one.
    AnimationClip& Scale(float time, Vec2 value, Ease ease = Ease::Linear);
    AnimationClip& Scale(float time, float uniform, Ease ease = Ease::Linear);
    AnimationClip& Offset(float time, Vec2 value, Ease ease = Ease::Linear);
    AnimationClip& Rotation(float time, float degrees, Ease ease = Ease::Linear);
    AnimationClip& Opacity(float time, float alpha, Ease ease = Ease::Linear);
    AnimationClip& Tint(float time, Color colour, Ease ease = Ease::Linear);
    // Longer than the last keyframe: the end pose holds (or the loop rests)
    // for the rest of the clip.
    AnimationClip& SetDuration(float seconds);

    const std::string& name() const { return _name; }
    bool loops() const { return _loop == ClipLoop::Yes; }
    // The explicit duration, else the time of the last keyframe.
    double duration() const { return _duration; }

    // Writes the pose at `time` seconds into the clip (clamped to it) into
    // the animated fields of `pose` that this clip has tracks for.
    void Sample(double time, RectTransform& pose) const;

private:
    template <class V>
    struct Key {
        float time;
        V value;
        Ease ease;
    };
    template <class V>
    using Track = std::vector<Key<V>>;

    template <class V>
    AnimationClip& AddKey(Track<V>& track, float time, V value, Ease ease);
    template <class V>
    static V SampleTrack(const Track<V>& track, float time);
    void UpdateDuration();

    std::string _name;
    ClipLoop _loop;
    double _duration = 0;
    float _explicitDuration = 0;
    Track<Vec2> _scale;
    Track<Vec2> _offset;
    Track<float> _rotation;
    Track<float> _opacity;
    Track<Color> _tint;
};

} // namespace ff
