#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary folder, removed with the fixture.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "puffgrove-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    ~StoreFolder() { fs::remove_all(folder); }
    fs::path File() const { return folder / "progress.db"; }

private:
    fs::path folder;
};

void BM_StoreGetInt(benchmark::State& state) {
    StoreFolder folder;
    engine::KeyValueStore store(folder.File());
    for (int i = 0; i < 20; ++i) store.SetInt("key" + std::to_string(i), i);
    store.SetInt("LEVEL", 12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("LEVEL", 1));
    }
}
BENCHMARK(BM_StoreGetInt);

// Each iteration is one committed write (WAL, synchronous=NORMAL).
void BM_StoreSetInt(benchmark::State& state) {
    StoreFolder folder;
    engine::KeyValueStore store(folder.File());
    int value = 0;
    for (auto _ : state) {
        store.SetInt("LEVEL", ++value);
    }
}
BENCHMARK(BM_StoreSetInt);

// A level result as the game stores it: the write, then a checkpoint that syncs the WAL and the
// file, so the result survives a power cut and a lost -wal file. Compare with BM_StoreSetInt.
void BM_StoreSetIntDurable(benchmark::State& state) {
    StoreFolder folder;
    engine::KeyValueStore store(folder.File());
    int value = 0;
    for (auto _ : state) {
        store.SetInt("LEVEL", ++value);
        store.Checkpoint();
    }
}
BENCHMARK(BM_StoreSetIntDurable);

}  // namespace
