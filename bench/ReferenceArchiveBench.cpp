// How long unpacking a reference archive takes at the bounds of the whole: an archive of 4096 tiny entries
// (about 225 KB), refused on its directory; the US sector archive at its bound of entries, every member file
// written; one security table of 1 MiB, for scale. Each iteration unpacks into an emptied folder.
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/ReferenceFile.h"
#include "support/ZipBytes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps benchmarks running at the same time out of each other's folder.
// An existing folder is accepted, and the caller removes it when done.
fs::path scratch() {
    const fs::path folder = fs::temp_directory_path() / ("kq-archive-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// The archive is written once, before timing, and reused by every pass. The last argument is the
// expected outcome, so a benchmark meant to time a refusal cannot quietly time a successful
// unpacking, or the reverse.
void unpack(benchmark::State& state, const std::vector<kq::test::ZipBytesEntry>& entries,
            kq::DataFileKind kind, bool refused) {
    const fs::path root = scratch();
    const fs::path archive = root / "archive.Zip";
    kq::test::writeZipBytes(archive, entries);
    const fs::path target = root / "out";
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the target lets each pass create its files anew instead of meeting those of the
        // pass before. It runs with the clock stopped, so deleting is not counted.
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        kq::ArchiveRefusal why;
        const bool unpacked = kq::FileManager::archiverZlibFileFromPath(
            archive.string(), target.string(), {}, &kq::ReferenceFile::largestSize, &why,
            kq::ReferenceFile::archiveBounds(kind));
        // Equal values mean the wrong outcome: unpacked though a refusal was expected, or refused
        // though success was. Leaving by break still reaches the clean-up below.
        if (unpacked == refused) {
            state.SkipWithError(("unexpected outcome: " + why.reason).c_str());
            break;
        }
    }
    // The archive's size has to be read before the folder is removed.
    state.SetLabel(std::to_string(fs::file_size(archive)) + " bytes, " + std::to_string(entries.size()) +
                   " entries");
    fs::remove_all(root);
}

void BM_RefuseFourThousandTinyEntries(benchmark::State& state) {
    std::vector<kq::test::ZipBytesEntry> entries;
    for (int i = 0; i < 4096; ++i) {
        // Starting at 10000 keeps every name the same length, f10000.txt to f14095.txt, so all
        // entries are equally large.
        entries.push_back(kq::test::storedEntry("f" + std::to_string(10000 + i) + ".txt", "x"));
    }
    unpack(state, entries, kq::kDataFileUSBaseInfo, true);
}
BENCHMARK(BM_RefuseFourThousandTinyEntries)->Unit(benchmark::kMillisecond);

void BM_UnpackSectorArchiveAtItsBound(benchmark::State& state) {
    std::vector<kq::test::ZipBytesEntry> entries;
    // The count comes from the reader's own constant, so the benchmark stays exactly at the limit,
    // which must still be accepted, if that limit changes.
    for (size_t i = 0; i < kq::ReferenceFile::kMaxSectorEntries; ++i) {
        entries.push_back(kq::test::storedEntry("USGroup/usgroup/s" + std::to_string(10000 + i) + ".blk",
                                                std::string(64, 'c')));
    }
    unpack(state, entries, kq::kDataFileUSGroup, false);
}
BENCHMARK(BM_UnpackSectorArchiveAtItsBound)->Unit(benchmark::kMillisecond);

void BM_UnpackOneTable(benchmark::State& state) {
    std::string table(size_t{1} << 20, '\0');
    // The letters repeat every 23 bytes, starting a, h, o, v, f, and stay between a and w.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<char>('a' + i * 7 % 23);
    unpack(state, {kq::test::storedEntry("USBaseInfo.DAT", table)}, kq::kDataFileUSBaseInfo, false);
}
BENCHMARK(BM_UnpackOneTable)->Unit(benchmark::kMillisecond);

}  // namespace
