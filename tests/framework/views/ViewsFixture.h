#pragma once
// Scenes with every type registered, on a manual clock, with tweens running and the progress
// store in a fresh folder; a scene is loaded from text and reloads rebuild it from the same text.

#include <string>

#include "engine/content/SceneFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFlowFixture.h"

namespace views_test {

class ViewsFixture : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        runtime.AddSystem(&tweens);
        engine::Runtime::sceneLoaded.Add(this, [this](engine::Scene&) { ++loads; });
    }
    void TearDown() override {
        engine::Runtime::sceneLoaded.RemoveAll(this);
        SceneFlowFixture::TearDown();
    }

    void LoadText(const std::string& text) {
        runtime.SetSceneSource(
            [text](const std::string&, engine::Scene& scene) { engine::SceneFile::LoadSceneText(text, "Views.json", scene); });
        runtime.LoadScene("Views");
    }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* o = ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    std::string TextAt(const std::string& path) { return Get<engine::Text>(path).GetText(); }
    void Seconds(double seconds) { runtime.RunSeconds(seconds, 1.0 / 60.0); }

    engine::TweenSystem tweens;
    int loads = 0;  // scene loads, reloads included
};

}  // namespace views_test
