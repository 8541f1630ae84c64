/*
 * Rasterises named shapes from distance formulas into square textures. Make() finds the name in
 * the Shapes() table, Draw() samples that entry at each pixel centre, turning distance into alpha
 * and shade into grey, and the result is kept for later calls. The helpers before the table are
 * the building blocks its entries combine.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/math/Vector.h"

namespace engine {

namespace {

// Every shape is a signed distance (negative inside) over [-1, 1] x [-1, 1], y up, plus an
// optional grey level for shading.
struct Shape {
    std::function<float(Vec2)> distance;
    std::function<float(Vec2)> shade = [](Vec2) { return 1.0f; };
};

float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }

// Distance to the nearest point of the segment, never negative, so callers subtract half a stroke
// width to get an inside. The ends must differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(Vec2::Dot(pa, ba) / Vec2::Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).Length();
}

// `half` is the outer half size, corners included: the box is shrunk by r and grown back. With
// half.x 0.88 and r 0.3, a point level with the centre and 0.88 to its right gives q.x = 0.3 and a
// distance of 0.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
    Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Works in squared distances and takes one root at the end. The sign starts positive, meaning
// outside, and flips at each edge that a sideways ray from p crosses. `v` must not be empty.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(Vec2::Dot(w, e) / Vec2::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Vec2::Dot(b, b));
        // One end counts with >= and the other with <, so where the outline passes through a
        // corner level with p the ray counts one crossing, not two.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Where a equals b the result dips k / 4 below them, 0.02 for k = 0.08; once they differ by k or
// more it is the plain minimum.
float SmoothUnion(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// `r` is the tip radius and `inner` the notch radius as a share of it: 0.93 and 0.46 put the
// notches at about 0.43. The mirror steps fold the plane onto half of one point, so a single edge
// is enough to measure.
float Star(Vec2 p, float r, float inner) {
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(Vec2::Dot(k1, p), 0.0f));
    p = p - k2 * (2.0f * std::max(Vec2::Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    Vec2 ba = Vec2{-k1.y, k1.x} * inner - Vec2{0, 1};
    float h = std::clamp(Vec2::Dot(p, ba) / Vec2::Dot(ba, ba), 0.0f, r);
    float side = p.y * ba.x - p.x * ba.y;
    return (p - ba * h).Length() * (side > 0 ? 1.0f : -1.0f);
}

float Heart(Vec2 p) {
    // The classic two-arc heart, tip at the origin and top near y 1.1, mapped onto the square.
    const float k = 0.62f;
    Vec2 q{std::fabs(p.x) * k, p.y * k + 0.552f};
    float d;
    if (q.y + q.x > 1.0f) {
        d = Circle(q, {0.25f, 0.75f}, std::sqrt(2.0f) / 4.0f);
    } else {
        float a = Vec2::Dot(q - Vec2{0, 1}, q - Vec2{0, 1});
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        float b = Vec2::Dot(q - Vec2{m, m}, q - Vec2{m, m});
        d = std::sqrt(std::min(a, b)) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    // Back from the scaled space to square units, or Draw() would spread the edge over about 1.6
    // pixels.
    return d / k;
}

const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"circle", {[](Vec2 p) { return Circle(p, {}, 0.97f); }}},
        {"ring", {[](Vec2 p) { return std::fabs(p.Length() - 0.84f) - 0.13f; }}},
        {"star", {[](Vec2 p) { return Star(p + Vec2{0, 0.09f}, 0.93f, 0.46f) - 0.05f; }}},
        {"heart", {[](Vec2 p) { return Heart(p); }}},
        {"cloud", {[](Vec2 p) {
             float d = Circle(p, {-0.45f, -0.12f}, 0.4f);
             d = SmoothUnion(d, Circle(p, {0.05f, 0.18f}, 0.52f), 0.08f);
             d = SmoothUnion(d, Circle(p, {0.52f, -0.1f}, 0.38f), 0.08f);
             return SmoothUnion(d, RoundedBox(p, {0.02f, -0.3f}, {0.88f, 0.3f}, 0.3f), 0.08f);
         }}},
        {"person", {[](Vec2 p) {
             float head = Circle(p, {0, 0.42f}, 0.36f);
             // The max() cuts the body off flat at y = -0.96; the box alone would reach -1.08.
             float body = std::max(RoundedBox(p, {0, -0.6f}, {0.66f, 0.48f}, 0.46f), -0.96f - p.y);
             return std::min(head, body);
         }}},
        {"check", {[](Vec2 p) {
             return std::min(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.46f}), Segment(p, {-0.18f, -0.46f}, {0.64f, 0.52f})) -
                    0.15f;
         }}},
        {"cross", {[](Vec2 p) {
             return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f})) - 0.15f;
         }}},
        {"triangle", {[](Vec2 p) {
             static const std::vector<Vec2> v{{-0.48f, 0.7f}, {-0.48f, -0.7f}, {0.72f, 0.0f}};
             return Polygon(p, v) - 0.12f;
         }}},
        {"bubble", {[](Vec2 p) { return Circle(p, {}, 0.97f); },
                    [](Vec2 p) {
                        // Lit from above: brighter at the top, a soft highlight near the top rim.
                        float base = 0.80f + 0.20f * std::clamp((p.y + 1.0f) * 0.5f, 0.0f, 1.0f);
                        float glow = std::exp(-((p.x * p.x) * 3.0f + (p.y - 0.55f) * (p.y - 0.55f) * 10.0f));
                        return std::min(1.0f, base + 0.12f * glow);
                    }}},
        {"shade", {[](Vec2 p) { return std::max(std::fabs(p.x), std::fabs(p.y)) - 1.0f; },
                   [](Vec2 p) { return 0.86f + 0.14f * std::clamp((p.y + 1.0f) * 0.5f, 0.0f, 1.0f); }}},
    };
    return shapes;
}

std::shared_ptr<Texture> Draw(const Shape& shape, int size) {
    auto texture = std::make_shared<Texture>(size, size, Color::Clear());
    const float pixel = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec2 p{(x + 0.5f) * pixel - 1.0f, (y + 0.5f) * pixel - 1.0f};
            // Half coverage on the outline, full from half a pixel inside, none from half a pixel
            // outside.
            float coverage = std::clamp(0.5f - shape.distance(p) / pixel, 0.0f, 1.0f);
            float grey = shape.shade(p);
            texture->SetPixel(x, y, Color(grey, grey, grey, coverage));
        }
    texture->SetWrap(TextureWrap::Clamp);
    texture->Apply();
    return texture;
}

}  // namespace

std::shared_ptr<Texture> SpriteShapes::Make(const std::string& name) {
    // Callers share the cached texture, so a change to its pixels shows wherever that shape is
    // used.
    static std::map<std::string, std::shared_ptr<Texture>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto shape = Shapes().find(name);
    if (shape == Shapes().end()) return nullptr;
    std::shared_ptr<Texture> texture = Draw(shape->second, kSize);
    texture->SetName("sprites/builtin/" + name);
    made[name] = texture;
    return texture;
}

std::vector<std::string> SpriteShapes::Names() {
    std::vector<std::string> names;
    for (auto& [name, shape] : Shapes()) names.push_back(name);
    return names;
}

}  // namespace engine
