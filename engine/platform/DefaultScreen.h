#pragma once
// The screen a launch assumes until the window, the page or a command line says otherwise: a
// portrait phone. Input, cameras and hosts all start from it, so they agree before the first frame.

namespace engine {

inline constexpr int kDefaultScreenWidth = 540;
inline constexpr int kDefaultScreenHeight = 960;

}  // namespace engine
