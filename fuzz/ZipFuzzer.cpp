// Zip extraction of a hostile archive: listing, extraction into a folder and reading one entry into memory.
// Whatever the names say, no entry may land outside its folder: the folder's parent holds nothing but the
// folder afterwards, and an extraction that succeeded only took names judged safe.

#include "FuzzSupport.h"
#include "platform/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_sandbox;
fs::path g_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sandbox = fuzz::scratchFolder("kq-fuzz-zip");
    // The replay in CI runs every target once; nothing of it may stay behind.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_sandbox, ec);
    });
    g_folder = g_sandbox / "out";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::MemoryFile file(ByteView(data, size));
    ZipArchive archive;
    if (!archive.open(file.path())) {
        return 0;
    }
    const auto entries = archive.entries();
    const bool extracted = archive.extractAll(g_folder.string());
    if (extracted && entries) {
        for (const auto& entry : *entries) {
            KQ_FUZZ_CHECK(ZipArchive::isSafeEntryName(entry.name));
        }
    }
    if (entries && !entries->empty()) {
        archive.extractToMemory(entries->front().name);
    }
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_sandbox, g_folder));
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(g_folder, ec)) {
        KQ_FUZZ_CHECK(!item.is_symlink());
    }
    fs::remove_all(g_folder, ec);
    return 0;
}
