#pragma once
// What the device reports about itself and the quality level chosen for it. Process-wide, like
// the common engines' quality settings. The host sets the graphics memory it detects at start;
// tests set whatever device they need.

namespace engine {

class DeviceSettings {
public:
    // Number of quality levels; levels run from 0 (fastest) to kQualityLevels - 1.
    static constexpr int kQualityLevels = 3;

    static int QualityLevel() { return qualityLevel_; }
    // Clamped to the levels that exist.
    static void SetQualityLevel(int level) {
        qualityLevel_ = level < 0 ? 0 : level >= kQualityLevels ? kQualityLevels - 1 : level;
    }
    // Graphics memory in megabytes.
    static int GraphicsMemorySize() { return graphicsMemoryMB_; }
    static void SetGraphicsMemorySize(int megabytes) { graphicsMemoryMB_ = megabytes; }

private:
    static inline int qualityLevel_ = kQualityLevels - 1;
    static inline int graphicsMemoryMB_ = 2048;
};

}  // namespace engine
