// The blocks folder the market-data server sends file by file (class.ini, a folder per family holding its
// hierarchy, names and member lists, the US group with its constituent lists and its ETF folder), laid out
// below a scratch folder from the input and read where the terminal reads it: by the block manager and by the
// older data manager's reader. The input is a list of files, each a relative path ending in a newline, an
// uint16 size and that many bytes; a path that would leave the folder or is not a plain name is skipped.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "platform/MainQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

using namespace kq;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFiles = 48;
constexpr size_t kMaxDepth = 3;

fs::path g_blockFolder;

// The path as a plain relative one below the folder: segments neither empty, "." nor "..", no NUL.
std::optional<fs::path> plainPath(std::string_view text) {
    fs::path path;
    size_t depth = 0;
    while (!text.empty()) {
        const size_t slash = text.find('/');
        const std::string_view segment = text.substr(0, slash);
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find('\0') != std::string_view::npos || ++depth > kMaxDepth) {
            return std::nullopt;
        }
        path /= std::string(segment);
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    if (depth == 0) {
        return std::nullopt;
    }
    return path;
}

void layOut(ByteView input) {
    std::string_view rest(reinterpret_cast<const char*>(input.data()), input.size());
    for (size_t files = 0; files < kMaxFiles && !rest.empty(); ++files) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos || rest.size() < end + 3) {
            return;
        }
        const auto path = plainPath(rest.substr(0, end));
        const size_t size = static_cast<uint8_t>(rest[end + 1]) | static_cast<uint8_t>(rest[end + 2]) << 8;
        rest.remove_prefix(end + 3);
        const std::string_view bytes = rest.substr(0, size);
        rest.remove_prefix(bytes.size());
        if (!path) {
            continue;
        }
        const fs::path target = g_blockFolder / *path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(BlockFolders) {
    g_blockFolder = fuzz::scratchCacheFolder("kq-fuzz-block-folders") / "block";
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(BlockFolders) {
    std::error_code ec;
    fs::remove_all(g_blockFolder, ec);
    fs::create_directories(g_blockFolder, ec);
    layOut(ByteView(data, size));

    BlockManager manager;
    manager.readBlockFileFromPath(g_blockFolder);
    if (const auto blocks = manager.blocks()) {
        for (const auto& node : *blocks) {
            KQ_FUZZ_CHECK(node);
            (void)manager.containStockCode("E00700", node->blockID());
        }
    }
    (void)manager.isTongWithStockCode("E00700");

    bool done = false;
    VEZDataManager::readBlockFileAtPath(g_blockFolder.string(), [&done](const auto&) { done = true; });
    KQ_FUZZ_CHECK(MainQueue::shared().runUntil([&done] { return done; }, std::chrono::seconds(10)));
    return 0;
}
