// Zip extraction of a hostile archive: listing, extraction into a folder (by an open archive and in one call
// from its path) and reading one entry into memory.
// Whatever the names say, no entry may land outside its folder: the folder's parent holds nothing but the
// folder afterwards, and an extraction that succeeded only took names judged safe.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_zipSandbox;
fs::path g_zipFolder;

}  // namespace

KQ_FUZZ_INITIALIZE(Zip) {
    g_zipSandbox = fuzz::scratchFolder("kq-fuzz-zip");
    // The replay in CI runs every target once; nothing of it may stay behind.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_zipSandbox, ec);
    });
    g_zipFolder = g_zipSandbox / "out";
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(Zip) {
    const fuzz::MemoryFile file(ByteView(data, size));
    ZipArchive archive;
    if (!archive.open(file.path())) {
        return 0;
    }
    const auto entries = archive.entries();
    const bool extracted = archive.extractAll(g_zipFolder.string());
    if (extracted && entries) {
        for (const auto& entry : *entries) {
            KQ_FUZZ_CHECK(ZipArchive::isSafeEntryName(entry.name));
        }
    }
    if (entries && !entries->empty()) {
        archive.extractToMemory(entries->front().name);
    }
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_zipSandbox, g_zipFolder));
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(g_zipFolder, ec)) {
        KQ_FUZZ_CHECK(!item.is_symlink());
    }
    fs::remove_all(g_zipFolder, ec);
    // The one-call extraction the downloads use, from the archive's path.
    (void)ZipArchive::extractArchive(file.path(), g_zipFolder.string());
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_zipSandbox, g_zipFolder));
    fs::remove_all(g_zipFolder, ec);
    return 0;
}
