#pragma once
// The renderer of headless runs: draws nothing, reads back nothing, but answers visibility and
// screen size exactly like a real one of the same size, so the game behaves the same.

#include "engine/platform/DefaultScreen.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderer final : public RenderDevice {
public:
    explicit NullRenderer(int screenWidth = kDefaultScreenWidth, int screenHeight = kDefaultScreenHeight) : width_(screenWidth), height_(screenHeight) {}
    bool IsNull() const override { return true; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    int width_;
    int height_;
};

}  // namespace engine
