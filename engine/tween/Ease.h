#pragma once
// Easing curves: a tween's linear progress p in [0, 1] mapped to the progress it shows.
// Every curve maps 0 to 0 and 1 to 1; back and elastic overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// p outside [0, 1] is clamped.
float EaseValue(Ease ease, float p);

}  // namespace engine
