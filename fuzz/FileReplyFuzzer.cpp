// The server-file transfer (head 10015, bodies 10016, end 10017) fed the frames of the input in turn. The
// file name comes from the server: whatever it says, nothing may be written outside the data root.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/FileManager.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_fileReplySandbox;  // holds the cache folder, which holds the data root, and nothing else
fs::path g_cache;

}  // namespace

KQ_FUZZ_INITIALIZE(FileReply) {
    g_fileReplySandbox = fuzz::scratchFolder("kq-fuzz-file-reply");
    // The replay in CI runs every target once; nothing of it may stay behind.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_fileReplySandbox, ec);
    });
    g_cache = g_fileReplySandbox / "cache";
    fs::create_directories(g_cache);
    ::setenv("XDG_CACHE_HOME", g_cache.c_str(), 1);
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(FileReply) {
    static const fs::path root = fs::path(FileManager::rootPath());
    KQ_FUZZ_CHECK(root.string().rfind(g_cache.string(), 0) == 0);

    VEZFileWithTimeResponse reply;
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        reply.appendData(frame);
        const std::string path = reply.filePath();
        if (!path.empty()) {
            // Judged by the names alone: the sandbox holds no links, and a name the system refuses (too
            // long) must still be a name below the root.
            const fs::path relative =
                fs::path(path).lexically_normal().lexically_relative(root.lexically_normal());
            KQ_FUZZ_CHECK(!relative.empty() && *relative.begin() != "..");
        }
    }
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_fileReplySandbox, g_cache));
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_cache, root));
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
