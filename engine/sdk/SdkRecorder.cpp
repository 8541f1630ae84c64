/*
 * Stores SDK calls as rows in a SQLite table and reads them back for checks and printing. Start
 * chooses between the file, a recreated file and memory, and OpenAt builds the schema, takes a
 * session number and prepares the three statements. Record encodes the arguments as JSON and runs
 * the insert; Calls and PrintRecentCalls run the selects through Query, which decodes them again.
 * A null statement means that no log is open, and the methods that use it then do nothing or
 * return nothing. Close has to run before another OpenAt, since OpenAt overwrites the handles.
 */
#include "engine/sdk/SdkRecorder.h"

#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sdk_sessions (id INTEGER PRIMARY KEY); "
    "CREATE TABLE IF NOT EXISTS sdk_calls ("
    "id INTEGER PRIMARY KEY, session INTEGER NOT NULL, sdk TEXT NOT NULL, call TEXT NOT NULL, "
    "args TEXT NOT NULL, result TEXT NOT NULL, frame INTEGER NOT NULL, real_time REAL NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO sdk_calls (session, sdk, call, args, result, frame, real_time) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// Query reads the columns by position, so this order and its indexes 0 to 6 must change together.
constexpr const char* kColumns = "session, sdk, call, args, result, frame, real_time";

// SQLite binds a null pointer as NULL, which the NOT NULL columns refuse. A default string_view,
// such as Record's default result, has a null pointer, so "" stands in for it. SQLITE_STATIC makes
// no copy: the text must stay alive and unchanged until the statement has been stepped.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked for after the text, because fetching the text may convert the value and change its
    // size. Using the size also keeps any zero bytes inside the text.
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

// The arguments as a JSON array, into `out`. Plain printable ASCII is written directly, as the
// JSON library would; anything else goes through the library, since arguments are the callers'
// text and need not be valid UTF-8 while the output must be.
void EncodeArgs(const std::vector<std::string>& args, std::string& out) {
    out.assign(1, '[');
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        const std::string& arg = args[i];
        // Bytes from 0x80 up fail this test whether char is signed (they are negative) or unsigned
        // (they exceed 0x7f).
        const bool plain = std::all_of(arg.begin(), arg.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
        if (!plain) {
            // With the replace handler, invalid UTF-8 becomes the replacement character; the
            // default handler would throw.
            out += nlohmann::json(arg).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            continue;
        }
        out += '"';
        for (char c : arg) {
            // Within plain ASCII only the quote and the backslash need escaping in JSON, so the
            // argument a"b is written as "a\"b".
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += ']';
}

// Parsing is told not to throw, so malformed text yields a value that is not an array. Such text
// comes back whole as a single argument, and elements that are not strings come back as their JSON
// text.
std::vector<std::string> DecodeArgs(const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> args;
    if (!parsed.is_array()) {
        args.push_back(text);
        return args;
    }
    for (const nlohmann::json& arg : parsed) {
        args.push_back(arg.is_string() ? arg.get<std::string>() : arg.dump());
    }
    return args;
}

// The shortest text that reads back as the same value, fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars writes it; built on printf because the WebAssembly
// toolchain's library has no floating-point to_chars.
template <typename Float>
std::string FloatArgument(Float value) {
    char scientific[64];
    int digits = 1;
    // Tries 1 to 16 significant digits and stops at the first text that converts back to the same
    // value. If none does, digits ends at 17, which is enough for any double; the print after the
    // loop is what writes that case. NaN equals nothing, itself included, and so also runs to the
    // end.
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<Float>(std::strtod(scientific, nullptr)) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    std::string text = scientific;
    if (std::isfinite(value)) {
        const char* e = std::strchr(scientific, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        char fixed[400];
        // The decimals follow from the digits and the exponent. 120.0 needs two digits, "1.2e+02",
        // so 2 - 1 - 2 is raised to 0 and gives "120", which is shorter and wins. 1e20 stays
        // "1e+20" against 21 characters. The buffer has room for the largest double, with 309
        // digits before the point.
        std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
        if (std::strlen(fixed) <= text.size()) text = fixed;
    }
    // Turns "120" into "120.0". The "n" in the set leaves "nan" and "inf" alone, and the "e"
    // leaves "1e+20" alone.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace

SdkRecorder::SdkRecorder(const std::filesystem::path& databaseFile, std::ostream& diagnostics)
    : path_(databaseFile),
      diagnostics_(&diagnostics),
      frameSource_([] { return Time::FrameCount(); }),
      clock_([] { return Time::RealtimeSinceStartup(); }) {
    Start();
}

// Tries the file, then the same path after deleting what was there, then memory. A failed OpenAt
// has already closed its handle, so the files are not held open when they are removed.
void SdkRecorder::Start() {
    if (path_.empty()) {
        OpenAt(":memory:");
        return;
    }
    if (OpenAt(path_.string())) {
        return;
    }
    // Only a log: a file that cannot serve as one is dropped and started again.
    std::error_code ignored;
    // The side files go too: SQLite could otherwise take a leftover journal as belonging to the
    // new database. Removal errors are ignored because the next OpenAt shows whether the path is
    // usable.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path_.string() + suffix, ignored);
    }
    if (OpenAt(path_.string())) {
        *diagnostics_ << path_.string() << ": the SDK call log could not be used and was started again\n";
        return;
    }
    OpenAt(":memory:");
}

SdkRecorder::SdkRecorder(const std::filesystem::path& databaseFile)
    : SdkRecorder(databaseFile, std::cerr) {}

SdkRecorder::~SdkRecorder() {
    Close();
}

// An empty path is how Start is told to keep the log in memory.
std::filesystem::path SdkRecorder::InstancePath() {
    KeyValueStore& store = KeyValueStore::Instance();
    return store.IsPersistent() && Platform::KeepsSdkLogOnDisk() ? store.Path().parent_path() / kFileName
                                                                 : std::filesystem::path();
}

SdkRecorder& SdkRecorder::Instance() {
    static SdkRecorder recorder(InstancePath());
    return recorder;
}

// The path is worked out again because the store may have moved since the last launch. Calls held
// in memory are lost with Close, while the frame source and clock stay as they were set.
void SdkRecorder::Relaunch() {
    Close();
    path_ = InstancePath();
    reportedFailure_ = false;
    sinceLastPrune_ = 0;
    Start();
}

bool SdkRecorder::OpenAt(const std::string& file) {
    // Each later step runs only while code is still SQLITE_OK, so the first failure falls through
    // to the single cleanup below. SQLite can hand back a handle even when opening fails, which is
    // why Close runs in that case too. NOMUTEX leaves out the connection's lock and so relies on
    // use from one thread at a time.
    int code =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        // The key-value store writes to the same file through its own connection.
        sqlite3_busy_timeout(db_, 2000);
        code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
                            nullptr, nullptr);
    }
    // IF NOT EXISTS leaves an existing table of another layout as it is. Preparing the statements
    // below then fails on the missing columns, and that is how such a file is detected.
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = Prune();
    if (code == SQLITE_OK) {
        // A row of its own, so two recorders opened together still get different sessions.
        code =
            sqlite3_exec(db_, "INSERT INTO sdk_sessions DEFAULT VALUES", nullptr, nullptr, nullptr);
        session_ = sqlite3_last_insert_rowid(db_);
    }

    const std::string bySession =
        std::string("SELECT ") + kColumns + " FROM sdk_calls WHERE session = ?1 ORDER BY id";
    // The inner select takes the newest rows by descending id, and the outer one puts them back in
    // oldest-first order.
    const std::string recent =
        std::string("SELECT ") + kColumns +
        " FROM (SELECT * FROM sdk_calls ORDER BY id DESC LIMIT ?1) ORDER BY id";
    const std::pair<std::string, sqlite3_stmt**> statements[] = {
        {kInsert, &insert_}, {bySession, &selectSession_}, {recent, &selectRecent_}};
    for (const auto& [sql, statement] : statements) {
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement,
                                      nullptr);
        }
    }
    if (code != SQLITE_OK) {
        *diagnostics_ << file << ": cannot keep the SDK call log there ("
                     << (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code))
                     << "); calls are kept in memory for this run\n";
        Close();
        return false;
    }
    return true;
}

// Works on ids: with a highest id of 10500, rows up to 500 go and 501 to 10500 stay. On an empty
// table MAX and MIN are NULL, the comparisons match nothing and no row is deleted.
int SdkRecorder::Prune() {
    // A session row goes once none of its calls is left. The text is made once, when the log is
    // first opened (which prunes too), so a prune during play allocates nothing.
    static const std::string prune = "DELETE FROM sdk_calls WHERE id <= (SELECT MAX(id) FROM sdk_calls) - " +
                                     std::to_string(kKeptCalls) +
                                     "; DELETE FROM sdk_sessions WHERE id < (SELECT MIN(session) FROM sdk_calls)";
    return sqlite3_exec(db_, prune.c_str(), nullptr, nullptr, nullptr);
}

void SdkRecorder::Close() {
    // Statements are finalised before the connection, because sqlite3_close refuses to close while
    // any remain. Finalising a null statement does nothing, so this also works after an OpenAt
    // that stopped halfway.
    for (sqlite3_stmt** statement : {&insert_, &selectSession_, &selectRecent_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void SdkRecorder::SetFrameSource(FrameSource source) {
    frameSource_ = std::move(source);
}

void SdkRecorder::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void SdkRecorder::Record(std::string_view sdk, std::string_view call, const std::vector<std::string>& args,
                         std::string_view result) {
    if (!insert_) {
        return;
    }
    // Encoded into a member to reuse its storage. The insert is bound to this buffer without a
    // copy, so it must not change before the step below.
    EncodeArgs(args, encoded_);
    const std::string& encoded = encoded_;
    sqlite3_bind_int64(insert_, 1, session_);
    BindText(insert_, 2, sdk);
    BindText(insert_, 3, call);
    BindText(insert_, 4, encoded);
    BindText(insert_, 5, result);
    sqlite3_bind_int64(insert_, 6, frameSource_ ? frameSource_() : 0);
    sqlite3_bind_double(insert_, 7, clock_ ? clock_() : 0.0);
    int code = sqlite3_step(insert_);
    // A stepped statement must be reset before it accepts new bindings, so this happens on failure
    // as well.
    sqlite3_reset(insert_);
    // Bounded while the game runs, not only from one start to the next.
    if (code == SQLITE_DONE && ++sinceLastPrune_ >= kPruneEvery) {
        sinceLastPrune_ = 0;
        Prune();
    }
    // One line is enough: a log that fails once (disk full) would otherwise repeat every frame.
    if (code != SQLITE_DONE && !reportedFailure_) {
        reportedFailure_ = true;
        *diagnostics_ << path_.string() << ": cannot record SDK call " << sdk << "." << call << " ("
                     << sqlite3_errmsg(db_) << "); later failures are not reported\n";
    }
}

// Parameters must be bound beforehand. Any step result other than a row ends the loop, and the
// reset readies the statement for its next binding.
std::vector<SdkCall> SdkRecorder::Query(sqlite3_stmt* statement) const {
    std::vector<SdkCall> calls;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        SdkCall& call = calls.emplace_back();
        call.session = sqlite3_column_int64(statement, 0);
        call.sdk = ColumnText(statement, 1);
        call.call = ColumnText(statement, 2);
        call.args = DecodeArgs(ColumnText(statement, 3));
        call.result = ColumnText(statement, 4);
        call.frame = sqlite3_column_int64(statement, 5);
        call.realTime = sqlite3_column_double(statement, 6);
    }
    sqlite3_reset(statement);
    return calls;
}

std::vector<SdkCall> SdkRecorder::Calls() const {
    if (!selectSession_) {
        return {};
    }
    sqlite3_bind_int64(selectSession_, 1, session_);
    return Query(selectSession_);
}

// Reads and decodes the whole session on every call, so the cost grows with the log.
int SdkRecorder::Count(std::string_view sdk, std::string_view call) const {
    std::vector<SdkCall> calls = Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const SdkCall& c) {
        return c.sdk == sdk && c.call == call;
    }));
}

bool SdkRecorder::Contains(std::string_view sdk, std::string_view call) const {
    return Count(sdk, call) > 0;
}

// Arguments must match in number, order and text. One that held invalid UTF-8 was stored with
// replacement characters and no longer equals the original.
bool SdkRecorder::Contains(std::string_view sdk, std::string_view call,
                           const std::vector<std::string>& args) const {
    std::vector<SdkCall> calls = Calls();
    return std::any_of(calls.begin(), calls.end(), [&](const SdkCall& c) {
        return c.sdk == sdk && c.call == call && c.args == args;
    });
}

void SdkRecorder::PrintRecentCalls(std::ostream& out, int count) const {
    // SQLite treats a negative LIMIT as no limit, so without this check a negative count would
    // print the whole log.
    if (!selectRecent_ || count <= 0) {
        return;
    }
    sqlite3_bind_int(selectRecent_, 1, count);
    for (const SdkCall& call : Query(selectRecent_)) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", call.realTime);
        // A line looks like: #3 frame 120 2.500s  Haptics.Haptic(LightImpact, false, false, -1) ->
        // played
        out << '#' << call.session << " frame " << call.frame << ' ' << time << "s  " << call.sdk
            << '.' << call.call << '(';
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            out << (i ? ", " : "") << call.args[i];
        }
        out << ')';
        if (!call.result.empty()) {
            out << " -> " << call.result;
        }
        out << '\n';
    }
}

std::string SdkRecorder::Argument(int value) {
    return std::to_string(value);
}

// Kept separate from the double overload so that the round trip is tested in float: 0.1f gives
// "0.1", whereas widened to double first it would need "0.10000000149011612".
std::string SdkRecorder::Argument(float value) {
    return FloatArgument(value);
}

std::string SdkRecorder::Argument(double value) {
    return FloatArgument(value);
}

std::string SdkRecorder::Argument(bool value) {
    return value ? "true" : "false";
}

}  // namespace engine
