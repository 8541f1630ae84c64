#include "engine/storage/KeyValueStore.h"

#include "engine/platform/Platform.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// No declared type on `value`: the column keeps whatever type was written, which is how an int
// key read as a string is told apart from a string key.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS key_values (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM key_values WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO key_values (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM key_values WHERE key = ?1";

// Companions SQLite keeps beside a database; a stale one left next to a fresh file would be
// replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::optional<std::filesystem::path>& ConfiguredPath() {
    static std::optional<std::filesystem::path> configured;
    return configured;
}

bool& InstanceCreated() {
    static bool created = false;
    return created;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL, and an empty string is still a key.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool AnyExists(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        return true;
    }
    for (const char* companion : kCompanions) {
        if (std::filesystem::exists(WithSuffix(file, companion), ignored)) {
            return true;
        }
    }
    return false;
}

// Renames the file and its companions to one fresh `.corrupt-<unix time>[-n]` name. Returns the
// new name of the main file, or an empty path (with `error` set) when the main file or its WAL
// could not be moved: then the caller must not reuse the original name.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = base;
    for (int n = 1; AnyExists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        return {};
    }
    for (const char* companion : kCompanions) {
        std::filesystem::path from = WithSuffix(file, companion);
        std::error_code missing;
        if (!std::filesystem::exists(from, missing)) {
            continue;
        }
        std::filesystem::rename(from, WithSuffix(aside, companion), error);
        if (error) {
            return {};
        }
    }
    return aside;
}

}  // namespace

struct KeyValueStore::OpenResult {
    bool ok = false;
    bool damaged = false;
    std::string what;
};

KeyValueStore::KeyValueStore(std::filesystem::path file, std::ostream& diagnostics_)
    : diagnostics(&diagnostics_) {
    OpenAt(std::move(file));
}

KeyValueStore::KeyValueStore(std::filesystem::path file)
    : KeyValueStore(std::move(file), std::cerr) {}

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore& KeyValueStore::Instance() {
    static KeyValueStore store(DefaultPath());
    InstanceCreated() = true;
    return store;
}

KeyValueStore& KeyValueStore::Open(const std::filesystem::path& file) {
    ConfiguredPath() = file;
    if (!InstanceCreated()) {
        return Instance();
    }
    KeyValueStore& store = Instance();
    store.Close();
    store.OpenAt(file);
    return store;
}

void KeyValueStore::SetDefaultPath(const std::filesystem::path& file) {
    if (InstanceCreated() && Instance().Path() != file) {
        Open(file);
        return;
    }
    ConfiguredPath() = file;
}

void KeyValueStore::SetDataDirectory(const std::filesystem::path& directory) {
    SetDefaultPath(directory / kFileName);
}

std::filesystem::path KeyValueStore::DefaultPath() {
    if (ConfiguredPath()) {
        return *ConfiguredPath();
    }
    const char* dataDir = std::getenv("PUFFGROVE_DATA_DIR");
    if (dataDir && *dataDir) {
        return std::filesystem::path(dataDir) / kFileName;
    }
    // The XDG base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "puffgrove" / kFileName;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "puffgrove" / kFileName;
    }
    return {};
}

void KeyValueStore::OpenAt(std::filesystem::path file) {
    path = std::move(file);
    persistent = false;
    if (path.empty()) {
        *diagnostics << "key-value store: no data folder (set HOME, XDG_DATA_HOME or "
                        "PUFFGROVE_DATA_DIR); progress is kept in memory only for this run\n";
        OpenInMemory();
        return;
    }

    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            *diagnostics << path.string() << ": cannot create its folder (" << error.message()
                         << "); progress is kept in memory only for this run\n";
            OpenInMemory();
            return;
        }
    }

    OpenResult result = TryOpen(path.string());
    if (result.ok) {
        persistent = true;
        return;
    }
    if (!result.damaged) {
        *diagnostics << path.string() << ": cannot open (" << result.what
                     << "); the file is left as it is and progress is kept in memory only for "
                        "this run\n";
        OpenInMemory();
        return;
    }

    std::filesystem::path aside = MoveAside(path, error);
    if (aside.empty()) {
        *diagnostics
            << path.string() << ": " << result.what << "; it could not be moved aside ("
            << error.message()
            << ") so it is left as it is and progress is kept in memory only for this run\n";
        OpenInMemory();
        return;
    }
    OpenResult fresh = TryOpen(path.string());
    if (!fresh.ok) {
        *diagnostics << path.string() << ": " << result.what << "; moved aside to "
                     << aside.string() << ", but a new store could not be created there ("
                     << fresh.what << "); progress is kept in memory only for this run\n";
        OpenInMemory();
        return;
    }
    *diagnostics << path.string() << ": " << result.what << "; moved aside to " << aside.string()
                 << ", starting with an empty store\n";
    persistent = true;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const std::string& file) {
    auto fail = [this](int code, bool damagedOnError) {
        OpenResult result;
        result.what = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        result.damaged = IsDamage(code) || damagedOnError;
        Close();
        return result;
    };

    int code =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, false);
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known to be sound, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The SDK call log writes to the same file through its own connection.
    sqlite3_busy_timeout(db, 2000);

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, false);
    }
    std::string verdict;
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        if (verdict.empty()) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) {
        return fail(code, false);
    }
    if (verdict != "ok") {
        Close();
        return {false, true, "damaged database (" + verdict + ")"};
    }

    // Our table is made and checked before anything else is written, so a file with a table of
    // another layout under our name leaves with its bytes as they were. From here a plain SQL
    // error means exactly that.
    code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select}, {kUpsert, &upsert}, {kDelete, &remove}};
    for (auto [sql, statement] : statements) {
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        }
    }
    if (code != SQLITE_OK) {
        OpenResult result = fail(code, (code & 0xff) == SQLITE_ERROR);
        if (result.damaged && !IsDamage(code)) {
            result.what = "not a progress store (" + result.what + ")";
        }
        return result;
    }

    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        // Unlike journal_mode this is not kept in the file: it must be set on every open.
        code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return fail(code, false);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {true, false, {}};
}

void KeyValueStore::OpenInMemory() {
    persistent = false;
    OpenResult result = TryOpen(":memory:");
    if (!result.ok) {
        // Only an out-of-memory process gets here; every call then returns its default.
        *diagnostics << "key-value store: cannot create an in-memory store (" << result.what
                     << ")\n";
    }
}

void KeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&select, &upsert, &remove}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
}

void KeyValueStore::ReportFailure(const char* operation, std::string_view key, int code) {
    *diagnostics << (persistent ? path.string() : std::string("key-value store (memory)")) << ": "
                 << operation << " \"" << key
                 << "\" failed: " << (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) << "\n";
}

bool KeyValueStore::FindRow(std::string_view key) {
    if (!select) {
        return false;
    }
    BindText(select, 1, key);
    int code = sqlite3_step(select);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        ReportFailure("reading", key, code);
    }
    sqlite3_reset(select);
    return false;
}

void KeyValueStore::Write(sqlite3_stmt* statement, std::string_view key, const char* operation) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        ReportFailure(operation, key, code);
    }
    sqlite3_reset(statement);
    if (code == SQLITE_DONE) Platform::StoreCommitted();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    if (!FindRow(key)) {
        return defaultValue;
    }
    int result = defaultValue;
    if (sqlite3_column_type(select, 0) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(select, 0);
        // Only another program writes a wider integer; it is not an int this store handed out.
        if (value >= INT_MIN && value <= INT_MAX) {
            result = static_cast<int>(value);
        }
    }
    sqlite3_reset(select);
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    if (!upsert) {
        return;
    }
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, value);
    Write(upsert, key, "writing");
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!FindRow(key)) {
        return std::string(defaultValue);
    }
    std::string result(defaultValue);
    if (sqlite3_column_type(select, 0) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(select, 0);
        int size = sqlite3_column_bytes(select, 0);
        result.assign(text ? reinterpret_cast<const char*>(text) : "",
                      static_cast<std::size_t>(size));
    }
    sqlite3_reset(select);
    return result;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert) {
        return;
    }
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    Write(upsert, key, "writing");
}

bool KeyValueStore::HasKey(std::string_view key) {
    if (!FindRow(key)) {
        return false;
    }
    sqlite3_reset(select);
    return true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!remove) {
        return;
    }
    BindText(remove, 1, key);
    Write(remove, key, "deleting");
}

}  // namespace engine
