/*
 * Checks that the key-value store keeps a player's progress through reopening, kills, damage and a
 * full disk. Typical tests write through one store, close it or kill its process, and read the
 * file through another, so that a value held only in memory cannot pass for a saved one. Damage is
 * done to the file directly or with raw SQLite calls, and the outcome is read from the values, the
 * files moved aside and the log. Unusable content is moved aside and replaced; a path that cannot
 * be opened or written stays as it is while the store runs on without saving.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// The stream iterators copy the bytes as they are, whitespace and NULs included. A missing file
// reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Lists the databases that were moved aside, without their -wal and -shm companions, so that one
// damaged store counts as one. The order is whatever the directory gives.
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

// `log` is shared by the stores a test opens, so a test that judges a later store alone clears it
// first.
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
    // The explicit length keeps the NUL; without it the string would end after "a".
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
    // 12345 is none of the stored values, so a lost key cannot pass.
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
        // Each key gets a number of its own, so two keys treated as one, such as "LEVEL" and
        // "level", would show as a wrong value.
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
    // The second store was open before this write, so it has to look in the file and not answer
    // from values read at opening.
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
        // The child opens its own store, since an SQLite connection must not be carried across a
        // fork.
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
    // A WAL belongs to the database it was written for. It has to leave with the old file, or the
    // new database would start beside foreign log bytes.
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
    // The replacement is an ordinary store, so opening it again keeps the new value and stays
    // silent.
    KeyValueStore reopened = OpenStore();
    EXPECT_EQ(reopened.GetInt("LEVEL", 1), 2);
    EXPECT_EQ(log.str(), "");
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
    WriteBytes(file, "first garbage");
    { KeyValueStore store = OpenStore(); }
    // The first opening left a healthy new database here. It is removed with its companions so
    // that the second garbage is met the same way as the first.
    fs::remove(file);
    fs::remove(folder / "progress.db-wal");
    fs::remove(folder / "progress.db-shm");
    WriteBytes(file, "second garbage");
    { KeyValueStore store = OpenStore(); }

    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles(folder)) contents.push_back(ReadBytes(p));
    // The directory order is not fixed, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// A progress file as an older version left it: the player's rows, then a long SDK call log in
// the same file, so that damage to the log's pages leaves the progress rows readable.
static void WriteProgressWithOldLog(const fs::path& file) {
    {
        // The store closes before the raw connection opens, and its rows are written first, so
        // they sit near the front of the file and the log fills the pages behind them.
        KeyValueStore store(file);
        store.SetInt("LEVEL", 7);
        store.SetInt("_CURRENCY_", 30);
        store.SetString("_TEST_ID", "T1");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE sdk_calls (id INTEGER PRIMARY KEY, session INTEGER NOT NULL, sdk TEXT NOT NULL, "
        "call TEXT NOT NULL, args TEXT NOT NULL, result TEXT NOT NULL, frame INTEGER NOT NULL, "
        "real_time REAL NOT NULL); BEGIN;";
    for (int i = 0; i < 2000; ++i)
        sql += "INSERT INTO sdk_calls VALUES (NULL, 1, 'Social', 'Log', '[\"" + std::string(40, 'a') + "\"]', '', " +
               std::to_string(i) + ", 0);";
    // The checkpoint moves the pages from the WAL into the main file and empties the WAL;
    // otherwise intact copies in the WAL could cover damage done to the main file.
    sql += "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Runs `body` without root's power to write a read-only file (as root, the file mode is no obstacle).
template <class Body>
static void AsUnprivileged(const fs::path& folder, Body body) {
    const bool root = geteuid() == 0;
    if (root) {
        // The other user must still get into the folder and read it, but may not write there.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        // The group goes first: once the user is changed, the process may no longer change its
        // group. On the way back the user is restored first for the same reason.
        ASSERT_EQ(setegid(65534), 0);
        ASSERT_EQ(seteuid(65534), 0);
    }
    body();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
        ASSERT_EQ(setegid(0), 0);
    }
}

TEST_F(KeyValueStoreTest, FaultsInTheFileKeepWhatCanBeReadAndNeverLookSaved) {
    struct Fault {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        bool unprivileged;  // open as a user who cannot write the file
        bool movedAside;
        bool savesProgress;
        // 7 is the value written before the fault, and 1 is only the default passed to GetInt, so
        // it means the value is gone.
        int level;  // LEVEL read back after the fault
        // Part of the single line expected in the log, or null when the log must stay empty.
        const char* message;
    };
    // Half the file still holds the progress rows at its front, while 50 bytes is less than
    // SQLite's 100-byte header, so nothing can be rescued. The 3 values are LEVEL, _CURRENCY_ and
    // _TEST_ID. A folder or a read-only file is not moved, and new values then live in memory
    // only.
    const Fault kFaults[] = {
        {"truncated in the log", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, false,
         true, true, 7, "carrying the 3 values still readable"},
        {"truncated to its header", [](const fs::path& f) { fs::resize_file(f, 50); }, false, true, true, 1,
         "starting with an empty store"},
        {"flipped bytes in a log page",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this is the start of the third page from the end, in the part
             // filled by the log. Overwriting its first 8 bytes breaks that page's header and
             // leaves the pages in front intact.
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) - 3 * 4096));
             io.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
         },
         false, true, true, 7, "carrying the 3 values still readable"},
        {"a folder in its place", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, false,
         false, false, 1, "cannot open"},
        {"read-only", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         true, false, false, 7, "cannot be written"},
        {"another program's database",
         [](const fs::path& f) {
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         false, true, true, 1, "not a progress store (it holds the table \"contacts\")"},
        {"its WAL lost after a checkpointed write",
         [](const fs::path& f) {
             // The work is done in a child that exits without closing the store. A normal close by
             // the last connection would write the WAL back and delete it, leaving nothing to
             // lose.
             pid_t child = fork();
             if (child == 0) {
                 KeyValueStore store(f);
                 store.SetInt("LEVEL", 8);
                 store.Checkpoint();
                 store.SetInt("unimportant", 1);  // committed to the WAL only, and lost with it
                 _exit(0);
             }
             waitpid(child, nullptr, 0);
             fs::remove(fs::path(f.string() + "-wal"));
             fs::remove(fs::path(f.string() + "-shm"));
         },
         false, false, true, 8, nullptr},
    };
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // The folder is rebuilt for each fault so that files moved aside by the previous one are
        // not counted.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteProgressWithOldLog(file);
        fault.damage(file);
        // Taken after the damage and before the opening, since the damaged bytes are what must be
        // preserved. A folder has no bytes to compare.
        const std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
        log.str("");

        // Optional, because the store may be built inside the lambda but is used after it.
        std::optional<KeyValueStore> store;
        if (fault.unprivileged) AsUnprivileged(folder, [&] { store.emplace(file, log); });
        else store.emplace(file, log);
        EXPECT_EQ(store->GetInt("LEVEL", 1), fault.level) << log.str();
        EXPECT_EQ(store->SavesProgress(), fault.savesProgress);
        // Even a store that cannot save must take a new value and give it back while it lives.
        store->SetInt("LEVEL", fault.level + 1);
        EXPECT_EQ(store->GetInt("LEVEL", 1), fault.level + 1);

        std::vector<fs::path> aside = AsideFiles(folder);
        EXPECT_EQ(aside.size(), fault.movedAside ? 1u : 0u);
        if (fault.movedAside && aside.size() == 1) EXPECT_TRUE(HasBytes(aside[0], before));
        if (!fault.movedAside && !fault.savesProgress && fs::is_regular_file(file)) EXPECT_TRUE(HasBytes(file, before));
        if (fault.message) {
            EXPECT_EQ(CountLines(log.str()), 1) << log.str();
            EXPECT_NE(log.str().find(fault.message), std::string::npos) << log.str();
        } else {
            EXPECT_EQ(log.str(), "");
        }
        // A rescue must bring the other keys along: where LEVEL survived as 7, _TEST_ID is "T1"
        // too, and after an empty start both are gone.
        if (fault.movedAside) EXPECT_EQ(store->GetString("_TEST_ID"), fault.level == 7 ? "T1" : "");
    }
}

TEST_F(KeyValueStoreTest, AFullDiskIsReportedOnceAndKeepsWhatWasCheckpointed) {
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    // Mounting needs privileges that a normal test run may lack, hence a skip and not a failure.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full-disk case needs one";
    // The destructor unmounts at the end of the test, even after a failed check, and before
    // TearDown removes the folder. The stores on the disk are closed by then, as a mount in use
    // cannot be released.
    struct Unmount {
        fs::path at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{disk};
    const fs::path small = disk / "progress.db";
    {
        KeyValueStore store(small, log);
        store.SetInt("LEVEL", 5);
        store.Checkpoint();
        // Up to 400 values of 1000 bytes are far more than the 96k the disk holds, so the loop
        // must meet the error, and it stops at the first one.
        for (int i = 0; i < 400 && store.SavesProgress(); ++i) store.SetString("filler" + std::to_string(i), std::string(1000, 'x'));
        EXPECT_FALSE(store.SavesProgress());
        store.SetInt("LEVEL", 6);  // lost, and not reported again
        EXPECT_EQ(CountLines(log.str()), 1) << log.str();
        EXPECT_NE(log.str().find("progress is not being saved"), std::string::npos) << log.str();
    }
    EXPECT_GE(KeyValueStore(small, log).GetInt("LEVEL", 1), 5);
}

TEST_F(KeyValueStoreTest, AKillAtAnyMomentLosesNoReportedWriteAndMovesNothingAside) {
    // The fixed seed repeats the same kill counts; where exactly the kill lands still varies with
    // timing.
    std::mt19937 random(20261225);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            KeyValueStore store(file);
            // Each round starts again at 1 on the same file. At least one report is awaited before
            // the kill, so the previous round's level has been overwritten by then.
            for (int level = 1;; ++level) {
                store.SetInt("LEVEL", level);
                store.SetString("_TEST_VARIANT", std::to_string(level));
                if (level % 16 == 0) store.Checkpoint();
                // A level is reported only after both values are written. An int is far below the
                // size a pipe writes in one piece, so the parent does not read half of one.
                if (write(reports[1], &level, sizeof level) != sizeof level) _exit(1);
            }
        }
        // The parent's copy of the write end must be closed, or the draining loop below would
        // never see the end of the pipe.
        close(reports[1]);
        // Killed after a random number of reported writes: the kill lands anywhere in the next ones.
        const int killAfter = std::uniform_int_distribution<int>(1, 400)(random);
        int reported = 0;
        for (int level = 0; reported < killAfter && read(reports[0], &level, sizeof level) == sizeof level;) reported = level;
        kill(child, SIGKILL);
        // The child ran on until the signal arrived, so reports may still be waiting in the pipe,
        // and they count as well. With 40 read before the kill and 3 waiting, `reported` becomes
        // 43.
        for (int level = 0; read(reports[0], &level, sizeof level) == sizeof level;) reported = level;
        close(reports[0]);
        waitpid(child, nullptr, 0);

        KeyValueStore store = OpenStore();
        const int level = store.GetInt("LEVEL", 0);
        // If `reported` is 43, the child may have been killed after storing 44 but before
        // reporting it, so 43 and 44 are both right. The variant is written second and may still
        // be 43 when LEVEL is 44.
        EXPECT_GE(level, reported);
        EXPECT_LE(level, reported + 1);  // one write may have landed without being reported
        EXPECT_GE(std::stoi(store.GetString("_TEST_VARIANT", "0")), reported);
        EXPECT_TRUE(AsideFiles(folder).empty());
        EXPECT_EQ(log.str(), "");
    }
}

TEST_F(KeyValueStoreTest, ADatabaseWithAnotherTableLayoutIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has the name the store uses but other columns, so the name alone must not pass as
    // proof.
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
    // The data directory is used as it is, while the other two get a puffgrove folder. An empty
    // variable counts as unset and a relative XDG path is passed over, so the third case falls
    // through to XDG and the fourth to HOME. With nothing set the path is empty.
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
    // The process's own environment comes back after the cases, for the tests that follow.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"PUFFGROVE_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv may go stale once the variable is
        // changed.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // A path set by an earlier test would take precedence over the environment.
    KeyValueStore::ClearDefaultPath();
    for (const Case& c : kCases) {
        set("PUFFGROVE_DATA_DIR", c.dataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path(c.expected)) << c.expected;
    }
    for (const auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
    KeyValueStore::SetDataDirectory("/given");
    EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path("/given/progress.db"));
}

TEST_F(KeyValueStoreTest, TheProcessStoreOpensWhereItIsToldAndKeepsItsIdentity) {
    // The nested folder does not exist yet, so Open has to create it.
    const fs::path other = folder / "nested" / "other.db";
    KeyValueStore::SetDefaultPath(file);
    KeyValueStore& store = KeyValueStore::Instance();
    EXPECT_EQ(store.Path(), file);
    store.SetInt("LEVEL", 3);

    KeyValueStore& reopened = KeyValueStore::Open(other);
    // The same object moves to another file, so references handed out earlier stay usable.
    EXPECT_EQ(&reopened, &store);
    EXPECT_EQ(store.Path(), other);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    store.SetInt("LEVEL", 8);

    KeyValueStore::SetDefaultPath(file);
    // After the default path changes, Instance goes back to the first file and finds its 3.
    EXPECT_EQ(KeyValueStore::Instance().GetInt("LEVEL", 1), 3);
    // A separate store reads the 8 from disk, so the value was saved before the switch.
    EXPECT_EQ(KeyValueStore(other, log).GetInt("LEVEL", 1), 8);
}
