#pragma once
// Registers the render components (MeshFilter, MeshRenderer, Camera, LineRenderer, TextMesh)
// and the loaders of the render assets:
//   meshes    "primitives/<Cube|Box|Sphere|Capsule|Cylinder|Plane|Quad>"
//   materials a JSON file {"type": "Material", "shader": "Lit", "color": "#rrggbb",
//             "doubleSided": false, "mainTexture": {...}, "textureScale": [u, v],
//             "textureOffset": [u, v]}, where mainTexture is a procedural texture:
//             {"kind": "checker"|"gradient"|"noise"|"dots"|"softCircle"|"ring", "size": 128,
//              "cells": 8, "colors": [a, b], "radius": 0.3, "filter": "point"|"bilinear"}

#include <memory>
#include <string>

namespace engine {

class Asset;
class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
// A material read from `text` as if it were the file at `path` (fuzzing, tools).
std::unique_ptr<Asset> LoadMaterialText(const std::string& text, const std::string& path);

}  // namespace engine
