// A broker's TradeMode.ini as it lies in the organisation's folder: read whole; the server list must hold
// only ports a socket can take.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/KQTradeModeReader.h"
#include "foundation/ServerHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_tradeModeFolder;

}  // namespace

KQ_FUZZ_INITIALIZE(TradeMode) {
    g_tradeModeFolder = fuzz::scratchFolder("kq-fuzz-trade-mode");
    // The replay in CI runs every target once; nothing of it may stay behind.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_tradeModeFolder, ec);
    });
    fs::create_directories(g_tradeModeFolder / "ORG");
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(TradeMode) {
    {
        std::ofstream out(g_tradeModeFolder / "ORG" / "TradeMode.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    KQTradeModeReader reader;
    if (reader.readFileWithOrg("ORG", g_tradeModeFolder.string())) {
        for (const auto& server : reader.CMS_Servers()) {
            KQ_FUZZ_CHECK(server->port() >= 0 && server->port() <= 65535);
            KQ_FUZZ_CHECK(!server->key().empty());
        }
    }
    return 0;
}
