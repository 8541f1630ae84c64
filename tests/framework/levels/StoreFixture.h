#pragma once
// Points the process-wide key-value store and the content root at fresh temporary folders, so
// stored progress and recipe files are real files that a test can write, reopen and inspect.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPaths.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/ServiceContainer.h"

namespace testing_support {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("puffgrove-levels-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        engine::ContentPaths::SetRoot((root / "content").string());
        // A content tree of its own: nothing loaded, and no service built, from another test's
        // may answer.
        Brindle::ServiceContainer::Instance().Relaunch();
        engine::AssetDatabase::Instance().Relaunch();
        engine::KeyValueStore::Open(StoreFile());
    }
    void TearDown() override {
        engine::ContentPaths::ResetRoot();
        engine::KeyValueStore::Open({});
        std::filesystem::remove_all(root);
    }

    std::filesystem::path StoreFile() const { return root / "progress.db"; }
    engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
    // A restart: the process-wide store closes its file and opens it again.
    void Reopen() { engine::KeyValueStore::Open(StoreFile()); }
    void WriteContent(const std::string& relative, const std::string& text) {
        auto path = root / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path root;
};

}  // namespace testing_support
