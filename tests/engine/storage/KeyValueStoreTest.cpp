#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Compares without printing megabytes of file content on a mismatch.
::testing::AssertionResult HasBytes(const fs::path& file, const std::string& expected) {
    std::string actual = ReadBytes(file);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << file << " holds " << actual.size() << " bytes that differ from the expected "
           << expected.size();
}

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "puffgrove-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A store over `file` whose complaints land in `log`.
    KeyValueStore OpenStore() { return KeyValueStore(file, log); }

    fs::path folder;
    fs::path file;
    std::ostringstream log;
};

}  // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    struct IntCase {
        const char* key;
        int value;
    };
    constexpr IntCase kInts[] = {
        {"LEVEL", 7}, {"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -3}};
    const std::vector<std::pair<std::string, std::string>> strings = {{"_TEST_ID", "T1"},
                                                                      {"empty", ""},
                                                                      {"unicode",
                                                                       "p\xC3\xBC"
                                                                       "ff \xF0\x9F\x92\xA8"},
                                                                      {"nul", withNul},
                                                                      {"long", longText}};
    {
        KeyValueStore store = OpenStore();
        for (auto c : kInts) store.SetString(c.key, "placeholder");  // replaced just below
        for (auto c : kInts) store.SetInt(c.key, c.value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
    }
    KeyValueStore store = OpenStore();
    for (auto c : kInts) EXPECT_EQ(store.GetInt(c.key, 12345), c.value) << c.key;
    for (const auto& [key, value] : strings)
        EXPECT_EQ(store.GetString(key, "default"), value) << key;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.str(), "");
}

TEST_F(KeyValueStoreTest, AbsentDeletedAndMistypedKeysGiveTheDefault) {
    KeyValueStore store = OpenStore();
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store.GetString("_TEST_ID", "none"), "none");
    EXPECT_FALSE(store.HasKey("LEVEL"));

    store.SetString("text", "5");
    store.SetInt("number", 5);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number", "d"), "d");
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_TRUE(store.HasKey("number"));

    // Writing the other type replaces the value, it does not keep both.
    store.SetInt("text", 9);
    EXPECT_EQ(store.GetInt("text", -1), 9);
    EXPECT_EQ(store.GetString("text", "d"), "d");

    store.DeleteKey("number");
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("number"));
    EXPECT_EQ(store.GetInt("number", 4), 4);
    EXPECT_TRUE(store.HasKey("text"));
}

TEST_F(KeyValueStoreTest, KeysWithQuotesAndSqlAreJustKeys) {
    const std::vector<std::string> keys = {"'",
                                           "\"",
                                           "''",
                                           "a'b\"c",
                                           "'; DROP TABLE key_values; --",
                                           "Robert'); DELETE FROM key_values;--",
                                           "%",
                                           "_",
                                           "*",
                                           "key_values",
                                           "value",
                                           "",
                                           " ",
                                           "LEVEL",
                                           "level",
                                           std::string("k\0ey", 4)};
    {
        KeyValueStore store = OpenStore();
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    KeyValueStore store = OpenStore();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    // A pattern character must not match other keys.
    store.DeleteKey("%");
    EXPECT_FALSE(store.HasKey("%"));
    EXPECT_TRUE(store.HasKey("_"));
    EXPECT_TRUE(store.HasKey("LEVEL"));
}

TEST_F(KeyValueStoreTest, TwoStoresOnOneFileSeeEachOthersWritesAtOnce) {
    KeyValueStore first = OpenStore();
    KeyValueStore second = OpenStore();
    first.SetInt("LEVEL", 4);
    EXPECT_EQ(second.GetInt("LEVEL", 1), 4);
    second.SetInt("LEVEL", 5);
    EXPECT_EQ(first.GetInt("LEVEL", 1), 5);
    second.DeleteKey("LEVEL");
    EXPECT_FALSE(first.HasKey("LEVEL"));
}

TEST_F(KeyValueStoreTest, AWriteIsOnDiskBeforeTheCallReturns) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file);
        store.SetInt("LEVEL", 42);
        store.SetString("_TEST_VARIANT", "B");
        _exit(0);  // no destructors, no close: only what was committed survives
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    KeyValueStore store = OpenStore();
    EXPECT_EQ(store.GetInt("LEVEL", 1), 42);
    EXPECT_EQ(store.GetString("_TEST_VARIANT"), "B");
}

TEST_F(KeyValueStoreTest, AFileThatIsNotADatabaseIsMovedAsideIntact) {
    const std::string garbage = "this is not a database\n" + std::string(5000, '\x7f');
    const std::string oldWal = "stale wal bytes";
    WriteBytes(file, garbage);
    WriteBytes(folder / "progress.db-wal", oldWal);
    {
        KeyValueStore store = OpenStore();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
        store.SetInt("LEVEL", 2);
    }
    std::string message = log.str();
    EXPECT_EQ(CountLines(message), 1) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("not a database"), std::string::npos) << message;

    std::vector<fs::path> aside = AsideFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_TRUE(HasBytes(aside[0], garbage));
    fs::path asideWal = aside[0];
    asideWal += "-wal";
    EXPECT_TRUE(HasBytes(asideWal, oldWal));

    log.str("");
    KeyValueStore reopened = OpenStore();
    EXPECT_EQ(reopened.GetInt("LEVEL", 1), 2);
    EXPECT_EQ(log.str(), "");
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
    WriteBytes(file, "first garbage");
    { KeyValueStore store = OpenStore(); }
    fs::remove(file);
    fs::remove(folder / "progress.db-wal");
    fs::remove(folder / "progress.db-shm");
    WriteBytes(file, "second garbage");
    { KeyValueStore store = OpenStore(); }

    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles(folder)) contents.push_back(ReadBytes(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(KeyValueStoreTest, ATruncatedDatabaseIsMovedAsideIntact) {
    // Enough rows for the file to span many pages.
    auto fill = [this] {
        KeyValueStore store = OpenStore();
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(300, 'v'));
        store.SetInt("LEVEL", 9);
    };
    fill();
    const std::uintmax_t fullSize = fs::file_size(file);
    ASSERT_GT(fullSize, 40000u);
    const std::uintmax_t kSizes[] = {fullSize / 2, 4096, 50};
    for (std::uintmax_t size : kSizes) {
        SCOPED_TRACE("truncated to " + std::to_string(size));
        for (const fs::path& p : AsideFiles(folder)) fs::remove(p);
        fs::remove(file);
        fill();
        fs::resize_file(file, size);
        const std::string damaged = ReadBytes(file);
        log.str("");

        KeyValueStore store = OpenStore();
        EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("LEVEL", 3);
        EXPECT_EQ(store.GetInt("LEVEL", 1), 3);

        EXPECT_EQ(CountLines(log.str()), 1) << log.str();
        EXPECT_NE(log.str().find(file.string()), std::string::npos) << log.str();
        std::vector<fs::path> aside = AsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(HasBytes(aside[0], damaged));
    }
}

TEST_F(KeyValueStoreTest, ADatabaseWithAnotherTableLayoutIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE key_values (name TEXT, amount REAL);"
                           "INSERT INTO key_values VALUES ('LEVEL', 3.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string original = ReadBytes(file);

    KeyValueStore store = OpenStore();
    store.SetInt("LEVEL", 2);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 2);
    EXPECT_NE(log.str().find("not a progress store"), std::string::npos) << log.str();
    std::vector<fs::path> aside = AsideFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(HasBytes(aside[0], original));
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsInMemory) {
    fs::create_directory(file);  // a folder where the database should be
    KeyValueStore store = OpenStore();
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("LEVEL", 6);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 6);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(AsideFiles(folder).empty());
    EXPECT_EQ(CountLines(log.str()), 1) << log.str();
    EXPECT_NE(log.str().find(file.string()), std::string::npos) << log.str();
}

TEST_F(KeyValueStoreTest, TheDefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"/d", "/x", "/h", "/d/progress.db"},
        {nullptr, "/x", "/h", "/x/puffgrove/progress.db"},
        {"", "/x", "/h", "/x/puffgrove/progress.db"},
        {nullptr, "relative/x", "/h", "/h/.local/share/puffgrove/progress.db"},
        {nullptr, nullptr, "/h", "/h/.local/share/puffgrove/progress.db"},
        {nullptr, nullptr, nullptr, ""},
    };
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : kCases) {
        set("PUFFGROVE_DATA_DIR", c.dataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path(c.expected)) << c.expected;
    }
    KeyValueStore::SetDataDirectory("/given");
    EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path("/given/progress.db"));
}

TEST_F(KeyValueStoreTest, TheProcessStoreOpensWhereItIsToldAndKeepsItsIdentity) {
    const fs::path other = folder / "nested" / "other.db";
    KeyValueStore::SetDefaultPath(file);
    KeyValueStore& store = KeyValueStore::Instance();
    EXPECT_EQ(store.Path(), file);
    store.SetInt("LEVEL", 3);

    KeyValueStore& reopened = KeyValueStore::Open(other);
    EXPECT_EQ(&reopened, &store);
    EXPECT_EQ(store.Path(), other);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    store.SetInt("LEVEL", 8);

    KeyValueStore::SetDefaultPath(file);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("LEVEL", 1), 3);
    EXPECT_EQ(KeyValueStore(other, log).GetInt("LEVEL", 1), 8);
}
