#pragma once
// The player's progress: ints and strings by key in one SQLite file per user.
//
// Contract:
// - Every write is committed before the call returns, and then announced to
//   Platform::StoreCommitted (the browser copies the file to IndexedDB); every read goes to the file. Nothing is
//   cached here, so two readers of the same key always agree.
// - A key holds one value of one type. Reading it as the other type (an int key read as a string,
//   or the reverse) returns the caller's default, as does an absent key.
// - Keys and values are opaque text: quotes, SQL and empty strings are just data.
// - A file that is not a database, is damaged, or is not ours (another program's database, or
//   a `key_values` table of another layout) is never written to: one line naming the file and
//   the fault goes to the diagnostics stream, the file (with its -wal/-shm companions) is
//   renamed to `<file>.corrupt-<unix time>[-n]`, and a new store takes its place. Every row that
//   can still be read from a damaged store of ours is carried into the new one; nothing is
//   carried from a file that is not ours.
// - A file that exists but cannot be written (read-only file or folder) or cannot be opened
//   (locked, a folder) is left untouched and the store runs in memory for this run, again with
//   one line; what could be read from it is carried into memory, so the run starts where the
//   player was.
// - Once open, a failing read (reported on one line) gives the default and a failing write (disk
//   full) is reported and lost; the file is not moved while the game runs. SavesProgress() then
//   turns false, so the game can tell the player.
// - Checkpoint() makes everything written so far durable in the main file itself (synced, the
//   WAL emptied): a lost or garbled -wal file then loses nothing written before it. It too is
//   announced to Platform::StoreCommitted, since it changes both files.
// - Main thread only.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "progress.db";

    // Opens (creating if needed) the store at `file`, recovering from a damaged file as described
    // above. An empty path gives a store that lives in memory only.
    explicit KeyValueStore(std::filesystem::path file, std::ostream& diagnostics);
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store, opened on first use at DefaultPath(). The object is the same for the
    // whole process: Open() retargets it, so references taken earlier stay valid.
    static KeyValueStore& Instance();
    // Closes whatever the process-wide store had open and opens `file` in its place.
    static KeyValueStore& Open(const std::filesystem::path& file);
    // Where Instance() opens. Takes effect at once if the process-wide store is already open.
    static void SetDefaultPath(const std::filesystem::path& file);
    // `--data-dir`: SetDefaultPath(directory / kFileName).
    static void SetDataDirectory(const std::filesystem::path& directory);
    // Forgets the path set above, so DefaultPath() follows the environment again; a store already
    // open stays where it is.
    static void ClearDefaultPath();
    // The first of: the path set above; $PUFFGROVE_DATA_DIR/progress.db;
    // $XDG_DATA_HOME/puffgrove/progress.db (absolute XDG_DATA_HOME only);
    // $HOME/.local/share/puffgrove/progress.db; empty (no home: memory only).
    static std::filesystem::path DefaultPath();

    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // Removing an absent key is harmless.
    void DeleteKey(std::string_view key);

    // The file asked for, even when the store fell back to memory.
    const std::filesystem::path& Path() const { return path_; }
    // False when values are kept in memory only (no data folder, or the file could not be opened).
    bool IsPersistent() const { return persistent_; }
    // False when progress is not reaching the disk: memory only, or a write has failed.
    bool SavesProgress() const { return persistent_ && !writeFailed_; }
    // Copies the WAL into the file and syncs both; for the writes a player must never lose (a
    // level result, a purchase, a skin pick). A failure counts as a failed write.
    void Checkpoint();

private:
    struct OpenResult;
    struct Row;

    void OpenAt(std::filesystem::path file);
    OpenResult TryOpen(const std::string& file);
    // Leaves `result.what` naming why a file that opened is not a sound, writable store of ours.
    void CheckOurs(OpenResult& result);
    // Every row that can still be read from `file`, opened read-only.
    static std::vector<Row> ReadableRows(const std::string& file);
    void WriteRows(const std::vector<Row>& rows);
    void OpenInMemory();
    void Close();
    void ReportFailure(const char* operation, std::string_view key, int code);
    // Also marks the store as no longer saving progress.
    void ReportWriteFailure(const char* operation, std::string_view key, int code);
    // Leaves `select_` stepped onto the key's row (true) or reset (false).
    bool FindRow(std::string_view key);
    // Steps a statement whose parameters are bound, then resets it.
    void Write(sqlite3_stmt* statement, std::string_view key, const char* operation);

    std::filesystem::path path_;
    std::ostream* diagnostics_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    bool persistent_ = false;
    bool writeFailed_ = false;
};

}  // namespace engine
