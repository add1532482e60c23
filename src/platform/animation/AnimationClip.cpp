/*
 * Stores keyframes per property and blends them into an object's animated pose. The builder
 * methods all pass through AddKey, which keeps each track sorted by time and refreshes the
 * duration. Sample relies on both: it clamps the time to the duration and interpolates each track
 * that has keys.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace ff {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// InOut starts and ends with zero speed: t = 0.25 gives 0.0625 * 2.5 = 0.15625, while 0.5 stays
// 0.5.
float Shape(Ease ease, float t) { return ease == Ease::InOut ? t * t * (3 - 2 * t) : t; }
} // namespace

AnimationClip::AnimationClip(std::string name, ClipLoop loop) : _name(std::move(name)), _loop(loop) {}

template <class V>
AnimationClip& AnimationClip::AddKey(Track<V>& track, float time, V value, Ease ease) {
    time = std::max(time, 0.0f);
    // A key goes after those with the same time. Two keys at 0.5 therefore make a jump: the first
    // ends the stretch before it, the second starts the one after.
    auto at = std::upper_bound(track.begin(), track.end(), time, [](float t, const Key<V>& k) { return t < k.time; });
    track.insert(at, Key<V>{time, value, ease});
    UpdateDuration();
    return *this;
}

AnimationClip& AnimationClip::Scale(float time, Vec2 value, Ease ease) { return AddKey(_scale, time, value, ease); }
AnimationClip& AnimationClip::Scale(float time, float uniform, Ease ease) {
    return AddKey(_scale, time, Vec2{uniform, uniform}, ease);
}
AnimationClip& AnimationClip::Offset(float time, Vec2 value, Ease ease) { return AddKey(_offset, time, value, ease); }
AnimationClip& AnimationClip::Rotation(float time, float degrees, Ease ease) {
    return AddKey(_rotation, time, degrees, ease);
}
AnimationClip& AnimationClip::Opacity(float time, float alpha, Ease ease) { return AddKey(_opacity, time, alpha, ease); }
AnimationClip& AnimationClip::Tint(float time, Color colour, Ease ease) { return AddKey(_tint, time, colour, ease); }

AnimationClip& AnimationClip::SetDuration(float seconds) {
    _explicitDuration = std::max(seconds, 0.0f);
    UpdateDuration();
    return *this;
}

void AnimationClip::UpdateDuration() {
    float last = 0;
    auto end = [&](const auto& track) {
        if (!track.empty()) last = std::max(last, track.back().time);
    };
    end(_scale);
    end(_offset);
    end(_rotation);
    end(_opacity);
    end(_tint);
    // The set duration can only lengthen a clip: 0.5 with a last key at 1 still gives 1.
    _duration = std::max(last, _explicitDuration);
}

template <class V>
V AnimationClip::SampleTrack(const Track<V>& track, float time) {
    // The track must not be empty, which Sample checks first. These two exits also guarantee that
    // the scan below stops inside the track.
    if (time <= track.front().time) return track.front().value;
    if (time >= track.back().time) return track.back().value;
    // Clips have a handful of keys: a scan beats a search.
    std::size_t i = 1;
    while (track[i].time < time) ++i;
    const Key<V>& a = track[i - 1];
    const Key<V>& b = track[i];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    // The earlier key's ease shapes the stretch. From 1 at time 0 with InOut to 2 at time 1, a
    // sample at 0.25 gives 1.15625.
    return Lerp(a.value, b.value, Shape(a.ease, t));
}

void AnimationClip::Sample(double time, RectTransform& pose) const {
    // The loop flag is not consulted here: a time past the end gives the end pose, so wrapping is
    // up to the caller.
    const float t = static_cast<float>(std::clamp(time, 0.0, _duration));
    if (!_scale.empty()) pose.animScale = SampleTrack(_scale, t);
    if (!_offset.empty()) pose.animOffset = SampleTrack(_offset, t);
    if (!_rotation.empty()) pose.animRotation = SampleTrack(_rotation, t);
    if (!_opacity.empty()) pose.animAlpha = SampleTrack(_opacity, t);
    if (!_tint.empty()) pose.animTint = SampleTrack(_tint, t);
}

} // namespace ff
