#include "engine/storage/KeyValueStore.h"

#include "engine/platform/Platform.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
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

namespace {

enum class OpenKind { OK, UNUSABLE, READ_ONLY, DAMAGED, FOREIGN };

OpenKind KindOf(int code, OpenKind otherwise) {
    int primary = code & 0xff;
    if (IsDamage(code)) return OpenKind::DAMAGED;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM) return OpenKind::READ_ONLY;
    return otherwise;
}

}  // namespace

struct KeyValueStore::OpenResult {
    OpenKind kind = OpenKind::UNUSABLE;
    std::string what;
};

struct KeyValueStore::Row {
    std::string key;
    bool isInt = false;
    sqlite3_int64 number = 0;
    std::string text;
};

KeyValueStore::KeyValueStore(std::filesystem::path file, std::ostream& diagnostics)
    : diagnostics_(&diagnostics) {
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

void KeyValueStore::ClearDefaultPath() { ConfiguredPath().reset(); }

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
    path_ = std::move(file);
    persistent_ = false;
    writeFailed_ = false;
    if (path_.empty()) {
        *diagnostics_ << "key-value store: no data folder (set HOME, XDG_DATA_HOME or "
                        "PUFFGROVE_DATA_DIR); progress is kept in memory only for this run\n";
        OpenInMemory();
        return;
    }

    std::error_code error;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), error);
        if (error) {
            *diagnostics_ << path_.string() << ": cannot create its folder (" << error.message()
                         << "); progress is kept in memory only for this run\n";
            OpenInMemory();
            return;
        }
    }

    OpenResult result = TryOpen(path_.string());
    switch (result.kind) {
        case OpenKind::OK:
            persistent_ = true;
            return;
        case OpenKind::UNUSABLE:
            *diagnostics_ << path_.string() << ": cannot open (" << result.what
                         << "); the file is left as it is and progress is kept in memory only "
                            "for this run\n";
            OpenInMemory();
            return;
        case OpenKind::READ_ONLY: {
            std::vector<Row> rows = ReadableRows(path_.string());
            OpenInMemory();
            WriteRows(rows);
            *diagnostics_ << path_.string() << ": cannot be written (" << result.what
                         << "); the file is left as it is and progress is kept in memory only "
                            "for this run, starting from the "
                         << rows.size() << " values read from it\n";
            return;
        }
        case OpenKind::DAMAGED:
        case OpenKind::FOREIGN:
            break;
    }

    // Read before the move: the companions (a WAL) hold part of the rows.
    std::vector<Row> rows;
    if (result.kind == OpenKind::DAMAGED) rows = ReadableRows(path_.string());
    std::filesystem::path aside = MoveAside(path_, error);
    if (aside.empty()) {
        *diagnostics_
            << path_.string() << ": " << result.what << "; it could not be moved aside ("
            << error.message()
            << ") so it is left as it is and progress is kept in memory only for this run\n";
        OpenInMemory();
        WriteRows(rows);
        return;
    }
    OpenResult fresh = TryOpen(path_.string());
    if (fresh.kind != OpenKind::OK) {
        *diagnostics_ << path_.string() << ": " << result.what << "; moved aside to "
                     << aside.string() << ", but a new store could not be created there ("
                     << fresh.what << "); progress is kept in memory only for this run\n";
        OpenInMemory();
        WriteRows(rows);
        return;
    }
    persistent_ = true;
    WriteRows(rows);
    Checkpoint();
    *diagnostics_ << path_.string() << ": " << result.what << "; moved aside to " << aside.string();
    if (rows.empty()) {
        *diagnostics_ << ", starting with an empty store\n";
    } else {
        *diagnostics_ << ", carrying the " << rows.size() << " values still readable into a new store\n";
    }
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const std::string& file) {
    auto fail = [this](int code, OpenKind kind) {
        OpenResult result;
        result.what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        result.kind = KindOf(code, kind);
        Close();
        return result;
    };

    int code =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, OpenKind::UNUSABLE);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be sound, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);

    OpenResult verdict;
    CheckOurs(verdict);
    if (!verdict.what.empty()) {
        Close();
        return verdict;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return {OpenKind::READ_ONLY, "the file is read-only"};
    }

    // Our table is made only once the file is known to be ours (or empty), so another program's
    // database leaves with its bytes as they were. The call log that older versions kept here
    // lives in a file of its own now.
    code = sqlite3_exec(db_,
                        (std::string(kSchema) +
                         "; DROP TABLE IF EXISTS sdk_calls; DROP TABLE IF EXISTS sdk_sessions")
                            .c_str(),
                        nullptr, nullptr, nullptr);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select_}, {kUpsert, &upsert_}, {kDelete, &remove_}};
    for (auto [sql, statement] : statements) {
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        }
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        // Unlike journal_mode this is not kept in the file: it must be set on every open.
        code = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return fail(code, OpenKind::UNUSABLE);
    }

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenKind::OK, {}};
}

void KeyValueStore::CheckOurs(OpenResult& result) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    while (check && (code = sqlite3_step(check)) == SQLITE_ROW) {
        if (verdict.empty()) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) {
        result.kind = KindOf(code, OpenKind::UNUSABLE);
        result.what = sqlite3_errmsg(db_);
        return;
    }
    if (verdict != "ok") {
        result = {OpenKind::DAMAGED, "damaged database (" + verdict + ")"};
        return;
    }

    // Ours: nothing, or our table (and the call log of older versions) with exactly our layout.
    sqlite3_stmt* schema = nullptr;
    code = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &schema,
                              nullptr);
    const std::string_view schemaText(kSchema);
    const std::string ourTable =
        std::string("CREATE TABLE key_values").append(schemaText.substr(schemaText.find(" (")));
    while (schema && (code = sqlite3_step(schema)) == SQLITE_ROW) {
        auto column = [schema](int i) {
            const unsigned char* text = sqlite3_column_text(schema, i);
            return std::string(text ? reinterpret_cast<const char*>(text) : "");
        };
        std::string type = column(0), name = column(1), sql = column(2);
        if (type == "table" && name == "key_values") {
            if (sql != ourTable) {
                result = {OpenKind::FOREIGN, "not a progress store (its key_values table has another layout)"};
            }
        } else if (!(type == "table" && (name == "sdk_calls" || name == "sdk_sessions"))) {
            result = {OpenKind::FOREIGN, "not a progress store (it holds the " + type + " \"" + name + "\")"};
        }
        if (!result.what.empty()) break;
    }
    sqlite3_finalize(schema);
    if (result.what.empty() && code != SQLITE_DONE) {
        result.kind = KindOf(code, OpenKind::UNUSABLE);
        result.what = sqlite3_errmsg(db_);
    }
}

namespace {

// Adds every row of `key_values` that `source` can still read to `found`, first come first kept.
template <class Row>
void ScanRows(sqlite3* source, std::map<std::string, Row>& found) {
    // From both ends: a damaged page stops a scan, and the rows beyond it are read from the
    // other side.
    for (const char* order : {"ASC", "DESC"}) {
        sqlite3_stmt* rows = nullptr;
        std::string sql = std::string("SELECT key, value FROM key_values ORDER BY key ") + order;
        if (sqlite3_prepare_v2(source, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
            return;
        }
        while (sqlite3_step(rows) == SQLITE_ROW) {
            Row row;
            const unsigned char* key = sqlite3_column_text(rows, 0);
            if (!key) continue;
            row.key.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
            int type = sqlite3_column_type(rows, 1);
            if (type == SQLITE_INTEGER) {
                row.isInt = true;
                row.number = sqlite3_column_int64(rows, 1);
            } else if (type == SQLITE_TEXT) {
                const unsigned char* text = sqlite3_column_text(rows, 1);
                row.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
            } else {
                continue;
            }
            found.emplace(row.key, std::move(row));
        }
        sqlite3_finalize(rows);
    }
}

// A copy of the file's bytes as a read-only database in memory, grown back to the size its
// header states, so that a truncated file still reads up to where it was cut; needs no -shm or
// -wal (a read-only folder), but misses what only the WAL held.
sqlite3* OpenImage(const std::string& file) {
    constexpr std::uintmax_t kLargest = 64u << 20;
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size < 100 || size > kLargest) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)])); };
    std::uint32_t pageSize = byte(16) << 8 | byte(17);
    if (pageSize == 1) pageSize = 65536;
    std::uint64_t stated = static_cast<std::uint64_t>(byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31)) * pageSize;
    if (stated > bytes.size() && stated <= kLargest) bytes.resize(stated, '\0');
    // Read and write versions 1: a WAL-mode header would send the copy looking for its WAL.
    bytes[18] = bytes[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image) {
        sqlite3_close(db);
        return nullptr;
    }
    std::memcpy(image, bytes.data(), bytes.size());
    if (sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(bytes.size()), static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

std::vector<KeyValueStore::Row> KeyValueStore::ReadableRows(const std::string& file) {
    std::map<std::string, Row> found;
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_db_config(source, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ScanRows(source, found);
    }
    sqlite3_close(source);
    if (sqlite3* image = OpenImage(file)) {
        ScanRows(image, found);
        sqlite3_close(image);
    }
    std::vector<Row> result;
    for (auto& [key, row] : found) result.push_back(std::move(row));
    return result;
}

void KeyValueStore::WriteRows(const std::vector<Row>& rows) {
    if (!upsert_ || rows.empty()) {
        return;
    }
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
        BindText(upsert_, 1, row.key);
        if (row.isInt) {
            sqlite3_bind_int64(upsert_, 2, row.number);
        } else {
            BindText(upsert_, 2, row.text);
        }
        Write(upsert_, row.key, "carrying");
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void KeyValueStore::Checkpoint() {
    if (!persistent_ || !db_) {
        return;
    }
    int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another copy of the game is reading: the WAL still holds everything, synced.
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY) {
        ReportWriteFailure("checkpointing after", "", code);
    }
    // The rows moved from the WAL into the main file: a copy taken before would miss them.
    if (code == SQLITE_OK) Platform::StoreCommitted();
}

void KeyValueStore::OpenInMemory() {
    persistent_ = false;
    OpenResult result = TryOpen(":memory:");
    if (result.kind != OpenKind::OK) {
        // Only an out-of-memory process gets here; every call then returns its default.
        *diagnostics_ << "key-value store: cannot create an in-memory store (" << result.what
                     << ")\n";
    }
}

void KeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void KeyValueStore::ReportFailure(const char* operation, std::string_view key, int code) {
    *diagnostics_ << (persistent_ ? path_.string() : std::string("key-value store (memory)")) << ": "
                 << operation << " \"" << key
                 << "\" failed: " << (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) << "\n";
}

void KeyValueStore::ReportWriteFailure(const char* operation, std::string_view key, int code) {
    // One line: a full disk would otherwise repeat it for every write.
    if (std::exchange(writeFailed_, true)) {
        return;
    }
    *diagnostics_ << (persistent_ ? path_.string() : std::string("key-value store (memory)")) << ": "
                 << operation << " \"" << key
                 << "\" failed: " << (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code))
                 << "; progress is not being saved, and later write failures are not reported\n";
}

bool KeyValueStore::FindRow(std::string_view key) {
    if (!select_) {
        return false;
    }
    BindText(select_, 1, key);
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        ReportFailure("reading", key, code);
    }
    sqlite3_reset(select_);
    return false;
}

void KeyValueStore::Write(sqlite3_stmt* statement, std::string_view key, const char* operation) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        ReportWriteFailure(operation, key, code);
    }
    sqlite3_reset(statement);
    if (code == SQLITE_DONE) Platform::StoreCommitted();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    if (!FindRow(key)) {
        return defaultValue;
    }
    int result = defaultValue;
    if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        // Only another program writes a wider integer; it is not an int this store handed out.
        if (value >= INT_MIN && value <= INT_MAX) {
            result = static_cast<int>(value);
        }
    }
    sqlite3_reset(select_);
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    if (!upsert_) {
        return;
    }
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, value);
    Write(upsert_, key, "writing");
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!FindRow(key)) {
        return std::string(defaultValue);
    }
    std::string result(defaultValue);
    if (sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(select_, 0);
        int size = sqlite3_column_bytes(select_, 0);
        result.assign(text ? reinterpret_cast<const char*>(text) : "",
                      static_cast<std::size_t>(size));
    }
    sqlite3_reset(select_);
    return result;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) {
        return;
    }
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    Write(upsert_, key, "writing");
}

bool KeyValueStore::HasKey(std::string_view key) {
    if (!FindRow(key)) {
        return false;
    }
    sqlite3_reset(select_);
    return true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!remove_) {
        return;
    }
    BindText(remove_, 1, key);
    Write(remove_, key, "deleting");
}

}  // namespace engine
