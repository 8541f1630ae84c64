/*
 * Paints textures from formulas, one pixel at a time, and returns them named and ready to share.
 * The painting loops take their size from the created Texture, not from the arguments, so they
 * match what it really holds. Patterns meant to stand alone, such as the gradient, circle and
 * ring, clamp at the edges, while the others keep the default wrap. White differs from the rest in
 * being made once and handed to every caller.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Unsigned arithmetic wraps by definition, so the same inputs give the same value on every
// platform. The shifts carry high bits down into the low 16, which are the ones Noise uses.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTexture::Checker(int size, int cells, Color a, Color b) {
    auto tex = std::make_shared<Texture>(size, size);
    cells = std::max(cells, 1);
    const int n = tex->Width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Multiplying before dividing spreads uneven sizes over the whole width, and long long
            // keeps the product from overflowing. With n = 10 and cells = 4 the columns are 3, 2,
            // 3 and 2 pixels wide.
            long long cx = static_cast<long long>(x) * cells / n, cy = static_cast<long long>(y) * cells / n;
            tex->SetPixel(x, y, ((cx + cy) & 1) ? b : a);
        }
    tex->SetName("Checker");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Gradient(int width, int height, Color bottom, Color top) {
    auto tex = std::make_shared<Texture>(width, height);
    const int h = tex->Height();
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row exactly top; a single row would divide by zero, so
        // it takes bottom.
        float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f;
        Color c = Color::Lerp(bottom, top, Smooth(t));
        for (int x = 0; x < tex->Width(); ++x) tex->SetPixel(x, y, c);
    }
    // With repeating, filtering at the edge would mix the top colour into the bottom row.
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName("Gradient");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Noise(int size, int frequency, Color a, Color b, std::uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size);
    const int n = tex->Width();
    frequency = std::max(frequency, 1);
    // Two octaves of value noise on a lattice that wraps at the texture edge, so it tiles.
    auto lattice = [&](int f, int ix, int iy) {
        // The remainder joins the far edge to the near one: with f = 4, column 4 reads column 0.
        // Adding f to the seed gives the two octaves different lattices.
        return (Hash(static_cast<std::uint32_t>(ix % f), static_cast<std::uint32_t>(iy % f), seed + f) & 0xffff) /
               65535.0f;
    };
    auto octave = [&](int f, float u, float v) {
        float fx = u * f, fy = v * f;
        // u and v are never negative here, so the cast rounds down and the fractions stay in 0..1.
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
        float v00 = lattice(f, ix, iy), v10 = lattice(f, ix + 1, iy);
        float v01 = lattice(f, ix, iy + 1), v11 = lattice(f, ix + 1, iy + 1);
        return Lerp(Lerp(v00, v10, tx), Lerp(v01, v11, tx), ty);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // The weights add up to 1, which keeps the value in 0..1 for the colour blend.
            float value = octave(frequency, u, v) * 0.65f + octave(frequency * 2, u, v) * 0.35f;
            tex->SetPixel(x, y, Color::Lerp(a, b, value));
        }
    tex->SetName("Noise");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Dots(int size, int cells, float dotRadius, Color background, Color dot) {
    auto tex = std::make_shared<Texture>(size, size);
    const int n = tex->Width();
    cells = std::max(cells, 1);
    // Kept as a float so that cells need not divide the size evenly. dotRadius is a fraction of
    // this, so at 0.5 a dot touches its cell's sides.
    const float cell = static_cast<float>(n) / cells;
    const float r = dotRadius * cell;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offset of the pixel's centre from its cell's centre: in a cell 8 wide, x = 3 gives
            // 3.5 - 4 = -0.5.
            float lx = std::fmod(x + 0.5f, cell) - cell * 0.5f, ly = std::fmod(y + 0.5f, cell) - cell * 0.5f;
            float d = std::sqrt(lx * lx + ly * ly);
            // One pixel of smoothing at the rim keeps the dots round when filtered.
            float coverage = Clamp01(r - d + 0.5f);
            tex->SetPixel(x, y, Color::Lerp(background, dot, coverage));
        }
    tex->SetName("Dots");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::SoftCircle(int size) {
    auto tex = std::make_shared<Texture>(size, size, Color::Clear());
    const int n = tex->Width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1, symmetric about the middle: with n = 4, x = 0 gives
            // -0.75.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Distances beyond 1, in the corners, clamp to fully transparent.
            float a = Clamp01(1.0f - d);
            tex->SetPixel(x, y, Color(1, 1, 1, Smooth(a)));
        }
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName("SoftCircle");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Ring(int size, float thickness) {
    auto tex = std::make_shared<Texture>(size, size, Color::Clear());
    const int n = tex->Width();
    const float half = Clamp01(thickness) * 0.5f;
    // Puts the ring's outer edge at radius 1: thickness 0.2 gives a half of 0.1 and a middle of
    // 0.9, so the band runs from 0.8 to 1.
    const float middle = 1.0f - half;
    // Anti-aliased over about a pixel and a half.
    const float soft = 3.0f / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::fabs(std::sqrt(dx * dx + dy * dy) - middle);
            // The fade lies inside the band, so a band thinner than twice soft never becomes
            // opaque: at n = 64, thickness 0.04 peaks near 0.43 alpha.
            tex->SetPixel(x, y, Color(1, 1, 1, Clamp01((half - d) / soft)));
        }
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName("Ring");
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::White() {
    // A local static is initialised once even when threads race for it. Callers share the one
    // texture, so an edit would show for all of them.
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::White());
        t->SetName("White");
        t->SetMipmaps(false);
        return t;
    }();
    return white;
}

}  // namespace engine
