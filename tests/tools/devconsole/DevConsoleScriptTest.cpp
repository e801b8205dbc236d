#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devconsole/client/DevConsoleSettings.h"
#include "support/TestSupport.h"

namespace kq::test {
namespace {

namespace fs = std::filesystem;

// scripts/devconsole.sh in a tree of its own: its build step does nothing, the local market is the one this
// build made, and the console is a probe that logs in with the settings the script wrote.
TEST(DevConsoleScript, StartsTheLocalMarketAndTheConsoleLogsIn) {
    TempDir dir;
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "scripts");
    fs::copy_file(sourceRoot() / "scripts/devconsole.sh", tree / "scripts/devconsole.sh");
    std::ofstream(tree / "scripts/build.sh") << "#!/bin/sh\nexit 0\n";
    fs::permissions(tree / "scripts/build.sh", fs::perms::owner_all, fs::perm_options::add);
    for (const auto& [program, target] :
         {std::pair{"tools/localmarket/kqlocalmarket", KQ_LOCALMARKET_PROGRAM},
          std::pair{"tools/devconsole/kqdevconsole", KQ_DEVCONSOLE_PROBE}}) {
        fs::create_directories((tree / "build" / program).parent_path());
        fs::create_symlink(target, tree / "build" / program);
    }

    std::string output;
    const int status =
        runCommand("env -u KQ_BUILD_DIR -u KQ_DEVCONSOLE_SERVER XDG_CONFIG_HOME='" +
                       (dir / "config").string() + "' KQ_LOCALMARKET_DIR='" + (dir / "market").string() +
                       "' '" + (tree / "scripts/devconsole.sh").string() + "' 2>/dev/null",
                   &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("logged in as demo"), std::string::npos) << output;
    EXPECT_NE(output.find("account information: answered"), std::string::npos) << output;
    const auto settings = dir / "config/kqdevconsole/devconsole.ini";
    ASSERT_TRUE(fs::exists(settings));
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Console 2's download trusts the local market's authority.
    std::ostringstream text;
    text << std::ifstream(settings).rdbuf();
    const auto written = devconsole::DevConsoleSettings::parse(text.str());
    EXPECT_EQ(written.configAddress.rfind("https://", 0), 0u) << written.configAddress;
    EXPECT_TRUE(fs::exists(written.caFile)) << written.caFile;
}

}  // namespace
}  // namespace kq::test
