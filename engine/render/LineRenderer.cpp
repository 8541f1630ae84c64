/*
 * Keeps the points and look of a line and hands them to the render device. Draw reads the fields
 * afresh on each call, so edits show at the next Draw, and it returns the device's answer, or
 * false below two points.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PositionCount()) return;
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vec3::Zero();
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> points) { positions.assign(points.begin(), points.end()); }

bool LineRenderer::Draw(RenderDevice& device) {
    if (positions.size() < 2) return false;
    LineStyle style;
    style.startWidth = startWidth * widthMultiplier;
    style.endWidth = endWidth * widthMultiplier;
    style.startColor = startColor;
    style.endColor = endColor;
    style.loop = loop;
    if (useWorldSpace) return device.DrawLine(positions, style, material);
    // Only the points go through the transform; the widths set above are not scaled with it. The
    // scratch vector leaves positions in local space and keeps its memory between calls.
    Mat4 toWorld = GetTransform().LocalToWorld();
    worldScratch_.resize(positions.size());
    std::transform(positions.begin(), positions.end(), worldScratch_.begin(),
                   [&](Vec3 p) { return toWorld.MultiplyPoint(p); });
    return device.DrawLine(worldScratch_, style, material);
}

}  // namespace engine
