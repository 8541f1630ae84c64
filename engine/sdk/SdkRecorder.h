#pragma once
// The log of every call the outside-SDK stand-ins receive, kept in a SQLite file of its own
// (`sdk-calls.db` beside the progress store) so that tests, and `puffgrove --events` after a run,
// can see what the game reported. The log never shares a file with progress: its damage or
// growth cannot cost the player anything.
//
// Contract:
// - Each Record() is committed before it returns.
// - A recorder numbers its session: Calls(), Count() and Contains() see only the calls recorded
//   by this recorder, PrintRecentCalls() sees earlier runs too. The table keeps about the latest
//   kKeptCalls calls: older ones are dropped when a recorder opens and every kPruneEvery calls
//   while it records, so the file stays bounded however long the game runs.
// - A file that cannot serve as a log (damaged, another layout) is deleted and started again.
// - When the file cannot be used (no data folder, a store that fell back to memory, an open
//   failure) calls are kept in memory for the life of the recorder, with one line to diagnostics.
// - Nothing is ever written to stdout except by PrintRecentCalls.
// - Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SdkCall {
    std::string sdk;
    std::string call;
    std::vector<std::string> args;
    // What the call gave back or how the stand-in took it ("played", "not initialised"); often empty.
    std::string result;
    std::int64_t frame = 0;
    std::int64_t session = 0;
    // Real (unscaled) seconds since startup when the call was made.
    double realTime = 0;
};

class SdkRecorder {
public:
    using FrameSource = std::function<std::int64_t()>;
    using Clock = std::function<double()>;

    static constexpr const char* kFileName = "sdk-calls.db";
    static constexpr int kKeptCalls = 10000;
    static constexpr int kPruneEvery = 500;

    // An empty path keeps the calls in memory.
    SdkRecorder(const std::filesystem::path& databaseFile, std::ostream& diagnostics);
    explicit SdkRecorder(const std::filesystem::path& databaseFile);
    ~SdkRecorder();
    SdkRecorder(const SdkRecorder&) = delete;
    SdkRecorder& operator=(const SdkRecorder&) = delete;

    // The process-wide recorder, on kFileName in the folder of the file KeyValueStore::Instance()
    // has open at the recorder's first use (in memory when the store is, and in the browser:
    // Platform::KeepsSdkLogOnDisk). Set the data folder
    // before that first use: the recorder does not follow a later KeyValueStore::Open.
    static SdkRecorder& Instance();
    // Closes the log and opens it again where Instance() would open it now, as a new session:
    // the next launch of the app. For hosts that run several launches in one process.
    void Relaunch();

    // Once its buffers have grown, a call with short plain-text arguments (a stand-in that keeps
    // its argument list) records without allocating.
    void Record(std::string_view sdk, std::string_view call, const std::vector<std::string>& args = {},
                std::string_view result = {});

    // This session's calls, oldest first.
    std::vector<SdkCall> Calls() const;
    int Count(std::string_view sdk, std::string_view call) const;
    bool Contains(std::string_view sdk, std::string_view call) const;
    // True when some call of this session has exactly these arguments.
    bool Contains(std::string_view sdk, std::string_view call,
                  const std::vector<std::string>& args) const;

    // The last `count` calls in the file, any session, oldest first, one line each:
    // `#<session> frame <n> <t>s  <Sdk>.<Call>(<args>) -> <result>`.
    void PrintRecentCalls(std::ostream& out, int count) const;

    // Defaults: engine::Time's frame counter and real time since startup.
    void SetFrameSource(FrameSource source);
    void SetClock(Clock clock);

    std::int64_t Session() const { return session_; }

    // How values become arguments: ints as digits, floats always with a decimal point ("120.0")
    // so that an int and a float stay apart, bools as true/false.
    static std::string Argument(int value);
    static std::string Argument(float value);
    static std::string Argument(double value);
    static std::string Argument(bool value);
    // Would silently pick the bool overload; text goes into the arguments as it is.
    static std::string Argument(const char*) = delete;

private:
    // The constructor's work: the log at path_, dropped and started again when unusable, in
    // memory when that fails too.
    void Start();
    static std::filesystem::path InstancePath();
    bool OpenAt(const std::string& file);
    void Close();
    // Drops all but the latest kKeptCalls calls.
    int Prune();
    // Steps a statement with its parameters bound, collecting its rows, then resets it.
    std::vector<SdkCall> Query(sqlite3_stmt* statement) const;

    std::filesystem::path path_;
    std::ostream* diagnostics_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* selectSession_ = nullptr;
    sqlite3_stmt* selectRecent_ = nullptr;
    std::int64_t session_ = 1;
    FrameSource frameSource_;
    Clock clock_;
    std::string encoded_;  // the arguments as JSON, kept for its storage
    bool reportedFailure_ = false;
    int sinceLastPrune_ = 0;
};

}  // namespace engine
