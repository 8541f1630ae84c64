/*
 * Connects content files to the render classes. RegisterRenderComponents hands the asset database
 * one loader for meshes and one for materials, then binds JSON field names to members of each
 * component. A mesh path is matched against built-in shapes and no file is opened, while a
 * material path is read as text and passed to LoadMaterialText, which also accepts text from
 * elsewhere. Helpers below that level report a bad value as a FieldError holding a JSON pointer,
 * and LoadMaterialText rethrows it with the file's display name and text so that the message can
 * point into the source.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/TextAnchor.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonLocator.h"
#include "engine/content/JsonText.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>


namespace engine {

namespace {

using nlohmann::json;

// The prefix counts only at the very start of the path: "primitives/Cube" asks for "Cube", while
// "x/primitives/Cube" yields an empty name. A null result from Create becomes a ContentError here,
// so the loader never returns null.
std::unique_ptr<Asset> LoadPrimitiveMesh(const std::string& path) {
    const std::string prefix = "primitives/";
    std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string();
    std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(name);
    if (!mesh)
        throw ContentError(path, 0, 0,
                           "unknown mesh; expected primitives/ followed by one of Cube, Box, Sphere, Capsule, "
                           "Cylinder, Plane, Quad");
    return mesh;
}

// Reads one optional field. A missing key gives the fallback without an error, but a key that is
// present goes through the codec for T, even when its value is null. The key is appended to the
// pointer, so "size" read under "/mainTexture" is reported as "/mainTexture/size".
template <class T>
T Read(const json& parent, const char* key, T fallback, const std::string& pointer) {
    auto it = parent.find(key);
    if (it == parent.end()) return fallback;
    T value = fallback;
    LoadContext ctx;
    FieldCodec<T>::Load(value, *it, ctx, pointer + "/" + key);
    return value;
}

// Checks the whole description before generating anything. Keys are compared with the known list
// first, because Read treats an absent key as normal and a misspelt "sise" would otherwise quietly
// produce the default size of 128.
std::shared_ptr<Texture> ReadTexture(const json& j, const std::string& p) {
    if (!j.is_object()) ThrowExpected(p, "a procedural texture {\"kind\": ...}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"kind", "size", "cells", "colors", "radius", "filter", "seed"};
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            throw FieldError(p + "/" + engine::JsonPointerToken(it.key()), "unknown texture field \"" + it.key() +
                                                     "\"; fields: kind, size, cells, colors, radius, filter, seed");
    }
    std::string kind = Read<std::string>(j, "kind", "", p);
    int size = Read<int>(j, "size", 128, p);
    // The range check on cells runs for every kind, including those that draw no cells. A texture
    // smaller than 8 pixels therefore has to give its own value: size 4 with cells left out
    // compares the default 8 with 4 and throws.
    int cells = Read<int>(j, "cells", 8, p);
    if (size < 1 || size > 2048) throw FieldError(p + "/size", "texture size must be 1 to 2048");
    // More cells than pixels draws no pattern, and would overflow the cell arithmetic.
    if (cells < 1 || cells > size) throw FieldError(p + "/cells", "cells must be 1 to the texture size");
    std::vector<Color> colors = Read<std::vector<Color>>(j, "colors", {Color::White(), Color(0.85f, 0.85f, 0.85f)}, p);
    if (colors.size() != 2) throw FieldError(p + "/colors", "expected two colours");
    float radius = Read<float>(j, "radius", 0.3f, p);
    std::shared_ptr<Texture> tex;
    // The two colours change role with the kind: squares a and b for checker, bottom then top for
    // gradient, background then dot for dots. The white shapes, softCircle and ring, ignore them.
    // For ring, the radius field is passed as the thickness. A gradient varies only along its
    // height, so size becomes the height and 4 pixels of width are enough. The seed is read for
    // noise alone.
    if (kind == "checker") tex = ProceduralTexture::Checker(size, cells, colors[0], colors[1]);
    else if (kind == "gradient") tex = ProceduralTexture::Gradient(4, size, colors[0], colors[1]);
    else if (kind == "noise") tex = ProceduralTexture::Noise(size, cells, colors[0], colors[1], Read<int>(j, "seed", 1, p));
    else if (kind == "dots") tex = ProceduralTexture::Dots(size, cells, radius, colors[0], colors[1]);
    else if (kind == "softCircle") tex = ProceduralTexture::SoftCircle(size);
    else if (kind == "ring") tex = ProceduralTexture::Ring(size, radius);
    else
        throw FieldError(p + "/kind", "unknown texture kind \"" + kind +
                                          "\"; expected one of checker, gradient, noise, dots, softCircle, ring");
    // Only "point" changes the texture; "bilinear" is accepted but leaves the filter that the
    // generator set.
    std::string filter = Read<std::string>(j, "filter", "bilinear", p);
    if (filter == "point") tex->SetFilter(TextureFilter::Point);
    else if (filter != "bilinear") throw FieldError(p + "/filter", "expected \"point\" or \"bilinear\"");
    return tex;
}

std::unique_ptr<Asset> LoadMaterial(const std::string& path) {
    return LoadMaterialText(ReadTextFile(ContentPaths::File(path), ContentPaths::Display(path)), path);
}

}  // namespace

// Parsing stays outside the try block because ParseJsonText is given the display name itself.
// Inside it, only FieldError is caught and given a position; other exceptions pass through
// unchanged. The material is held by a unique_ptr throughout, so a bad field found halfway
// releases it.
std::unique_ptr<Asset> LoadMaterialText(const std::string& text, const std::string& path) {
    std::string display = ContentPaths::Display(path);
    json j = ParseJsonText(text, display);
    try {
        // The order of these tests matters: indexing a json value that is not an object throws the
        // library's own exception, and indexing an absent key would insert it.
        if (!j.is_object() || !j.contains("type") || j["type"] != "Material")
            throw FieldError("", "a material file needs {\"type\": \"Material\", ...}");
        static const char* known[] = {"type", "shader", "color", "doubleSided", "mainTexture", "textureScale", "textureOffset"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                throw FieldError("/" + engine::JsonPointerToken(it.key()), "unknown field \"" + it.key() +
                                                     "\" of Material; fields: shader, color, doubleSided, mainTexture, "
                                                     "textureScale, textureOffset");
        ShaderKind kind = Read<ShaderKind>(j, "shader", ShaderKind::Lit, "");
        auto material = std::make_unique<Material>(kind, Read<Color>(j, "color", Color::White(), ""));
        material->SetDoubleSided(Read<bool>(j, "doubleSided", false, ""));
        // Tested with contains, so an explicit null is an error from ReadTexture and does not mean
        // "no texture".
        if (j.contains("mainTexture")) material->SetTexture(Material::kMainTex, ReadTexture(j["mainTexture"], "/mainTexture"));
        material->SetTextureScale(Material::kMainTex, Read<Vec2>(j, "textureScale", {1, 1}, ""));
        material->SetTextureOffset(Material::kMainTex, Read<Vec2>(j, "textureOffset", {0, 0}, ""));
        // Named by the asset path as given, not by the display form used in messages.
        material->SetName(path);
        return material;
    } catch (const FieldError& e) {
        throw PositionedError(display, text, e);
    }
}

// The strings are the vocabulary of content files: renaming one breaks the files that use it,
// while a C++ member can be renamed freely if its string stays. Enum names are set before the
// components whose fields use them.
void RegisterRenderComponents(ComponentRegistry& r) {
    EnumNames<ShaderKind>::Set("shader", {{"Lit", ShaderKind::Lit},
                                          {"Unlit", ShaderKind::Unlit},
                                          {"Transparent", ShaderKind::Transparent},
                                          {"Additive", ShaderKind::Additive}});
    RegisterTextEnumNames();
    AssetDatabase::Instance().RegisterLoader(TypeIdOf<Mesh>(), LoadPrimitiveMesh);
    AssetDatabase::Instance().RegisterLoader(TypeIdOf<Material>(), LoadMaterial);

    r.Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
    // The material belongs to the Renderer base, so the same member is bound again for
    // LineRenderer and TextMesh below.
    r.Register<MeshRenderer>("MeshRenderer").Field("material", &Renderer::material);
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("viewportMin", &Camera::viewportMin)
        .Field("viewportMax", &Camera::viewportMax);
    r.Register<LineRenderer>("LineRenderer")
        .Field("material", &Renderer::material)
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    EnumNames<FogMode>::Set("fog mode", {{"Linear", FogMode::Linear},
                                          {"Exponential", FogMode::Exponential},
                                          {"ExponentialSquared", FogMode::ExponentialSquared}});
    r.Register<Environment>("Environment")
        .Field("fog", &Environment::fog)
        .Field("fogMode", &Environment::fogMode)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogDensity", &Environment::fogDensity)
        .Field("ambientSky", &Environment::ambientSky)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("sunDirection", &Environment::sunDirection)
        .Field("sunColor", &Environment::sunColor);
    r.Register<TextMesh>("TextMesh")
        .Field("material", &Renderer::material)
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
}

}  // namespace engine
