/*
 * Gives each test a fresh window, device and camera, with helpers that turn a drawn frame into
 * colours to compare. SetUp builds them in that order, a test draws and calls Finish, and PixelAt
 * maps world points into the returned image through the same camera the frame was drawn with.
 */
#pragma once
// An offscreen window and GL device for pixel tests. Creation failure is a test failure, never
// a skip: CI has Mesa's software rasteriser, so a missing context is a real fault.

#include <gtest/gtest.h>

#include "engine/render/GlDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

#include <cmath>
#include <memory>
#include <string>

namespace render_test {

inline engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Sums the channel differences, from 0 to 3, and ignores alpha.
inline float ColorDistance(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

inline float Brightness(engine::Color c) { return c.r + c.g + c.b; }

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        // The settings are global, so values left by an earlier test would otherwise leak in.
        engine::RenderSettings::Reset();
        engine::WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.title = "render test";
        std::string error;
        window = engine::Window::Open(wo, error);
        ASSERT_NE(window, nullptr) << "no GL ES 3 window: " << error;
        device = engine::GlDevice::Create(*window, engine::GlDeviceOptions{}, error);
        ASSERT_NE(device, nullptr) << "no GL device: " << error;
        camera.position = {0, 0, -10};
        camera.backgroundColor = Rgb(40, 60, 90);
    }

    void TearDown() override {
        // TearDown runs even when an ASSERT stopped SetUp early, so the device may be null.
        if (device) {
            EXPECT_EQ(device->GlError(), "");
        }
    }

    // Ends the frame and reads it back.
    engine::FrameImage Finish() {
        device->EndFrame();
        engine::FrameImage image;
        EXPECT_TRUE(device->ReadPixels(image));
        return image;
    }

    engine::Color PixelAt(const engine::FrameImage& image, engine::Vec3 world) const {
        engine::CameraView view = camera;
        // The projection must use the image's own size; a copy keeps the test's camera unchanged.
        view.pixelWidth = image.width;
        view.pixelHeight = image.height;
        engine::Vec3 s = view.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Declared before the device so that it is destroyed after it.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlDevice> device;
    engine::CameraView camera;
};

}  // namespace render_test
