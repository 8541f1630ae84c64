#pragma once
// A polyline drawn as a ribbon facing the camera, with a width and a colour that run from the
// start of the line to its end (white and unlit without a material). Points are in world
// space unless useWorldSpace is false, in which case they move with the object.

#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // An index outside 0..PositionCount()-1 is ignored (GetPosition returns the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> points);
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    bool Draw(RenderDevice& device) override;

private:
    std::vector<Vec3> worldScratch_;
};

}  // namespace engine
