#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeProgram(const fs::path& path, const std::string& text) {
    test::writeFile(path, text);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// Every file under `folder` but those under `left`, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder, const fs::path& left) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == left) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files[fs::relative(it->path(), folder).string()] = fileText(it->path());
    }
    return files;
}

// The files of a user's own terminal, as a run of it leaves them: its settings, the broker's notice settings,
// its preferences, a watchlist, the order ledger, the settings database and the market-data site list.
const std::vector<std::pair<std::string, std::string>> kUsersFiles = {
    {"config/kqterminal/HttpApi.ini", "[api]\nhost=127.0.0.1:1\n[login]\nofferedAccount=ann\n"},
    {"config/kqterminal/CashNotice.ini", "[KQL]\nftpHost=127.0.0.1\nftpPort=1\n"},
    {"config/kqterminal/kqterminal.plist", "<plist>the user's preferences</plist>\n"},
    {"data/kqterminal/AnonymousePortfolio/100001_PortfolioPath", "E00700\nE00005\n"},
    {"data/kqterminal/trade/order_ledger.json", "{\"intents\":[{\"id\":7}]}\n"},
    {"data/kqterminal/AppDatabase.db", "the user's settings database"},
    {"cache/kqterminal/bin/VUV_Internet.ini", "[sites]\nreal=127.0.0.1:1\n"},
};

// The installed demo command beside a scripted local market and a terminal that records what it was given and
// writes into its folders as the terminal does; a home that holds a user's own terminal files.
class DemoScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = m_dir.path();
        writeProgram(root / "bin/kqterminal-demo",
                     fileText(test::sourceRoot() / "tools/localmarket/kqterminal-demo.sh"));
        test::writeFile(root / "sites.ini", "[sites]\n");
        test::writeFile(root / "notice-password", "secret\n");
        writeProgram(root / "bin/kqlocalmarket", R"SH(#!/usr/bin/env bash
echo "$* profile=$KQ_PROFILE_DIR" >"$STUB_DIR/market.args"
while [ $# -gt 0 ]; do [ "$1" = --ready-file ] && ready=$2; shift; done
trap 'exit 0' TERM
printf 'KQ_LOCALMARKET_SITE_LIST=%s\nKQ_LOCALMARKET_API_URL=https://127.0.0.1:2\nKQ_LOCALMARKET_NOTICE_FTP_PASSWORD_FILE=%s\n' \
    "$STUB_DIR/sites.ini" "$STUB_DIR/notice-password" >"$ready.part"
mv "$ready.part" "$ready"
while :; do sleep 0.05; done
)SH");
        writeProgram(root / "bin/kqterminal", R"SH(#!/usr/bin/env bash
printf 'profile=%s\nconfig=%s\ndata=%s\n' "$KQ_PROFILE_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" >"$STUB_DIR/terminal.env"
cp "$KQ_PROFILE_DIR/config/kqterminal/HttpApi.ini" "$STUB_DIR/seen-HttpApi.ini"
mkdir -p "$KQ_PROFILE_DIR/data/kqterminal/trade" "$KQ_PROFILE_DIR/data/kqterminal/AnonymousePortfolio"
echo '{"intents":[]}' >"$KQ_PROFILE_DIR/data/kqterminal/trade/order_ledger.json"
echo E00001 >"$KQ_PROFILE_DIR/data/kqterminal/AnonymousePortfolio/100001_PortfolioPath"
if [ -n "${STUB_STAY:-}" ]; then
    trap 'exit 0' TERM
    echo $$ >"$STUB_DIR/terminal.pid"
    while :; do sleep 0.05; done
fi
)SH");
        for (const auto& [file, text] : kUsersFiles) {
            test::writeFile(home() / file, text);
        }
    }

    fs::path home() const { return m_dir.path() / "home"; }
    fs::path demoFolder() const { return home() / "state/kqterminal-demo"; }

    // `command` in the tree's folder with the user's environment.
    int run(const std::string& command, std::string* output) {
        const std::string h = home().string();
        fs::create_directories(home() / "runtime");
        fs::permissions(home() / "runtime", fs::perms::owner_all);
        return test::runCommand("cd '" + m_dir.path().string() + "' && export STUB_DIR='" +
                                    m_dir.path().string() + "' HOME='" + h + "' XDG_CONFIG_HOME='" + h +
                                    "/config' XDG_DATA_HOME='" + h + "/data' XDG_CACHE_HOME='" + h +
                                    "/cache' XDG_STATE_HOME='" + h + "/state' XDG_RUNTIME_DIR='" + h +
                                    "/runtime' && unset KQ_PROFILE_DIR && " + command + " 2>&1",
                                output);
    }

    void expectTheUsersFilesAsTheyWere(const std::map<std::string, std::string>& before) {
        for (const auto& [file, text] : kUsersFiles) {
            EXPECT_EQ(fileText(home() / file), text) << file;
        }
        EXPECT_EQ(filesUnder(home(), demoFolder()), before);
    }

    test::TempDir m_dir;
};

TEST_F(DemoScriptTest, RunsInAFolderOfItsOwnAndLeavesTheUsersFilesAsTheyWere) {
    const auto before = filesUnder(home(), demoFolder());
    std::string output;
    ASSERT_EQ(run("bin/kqterminal-demo", &output), 0) << output;
    expectTheUsersFilesAsTheyWere(before);

    // The terminal ran on the demo's folder, the XDG folders left the user's for what it starts.
    const std::string h = home().string();
    EXPECT_EQ(fileText(m_dir.path() / "terminal.env"),
              "profile=" + demoFolder().string() + "\nconfig=" + h + "/config\ndata=" + h + "/data\n");
    EXPECT_NE(fileText(m_dir.path() / "seen-HttpApi.ini").find("host=127.0.0.1:2\n"), std::string::npos);
    EXPECT_EQ(
        fileText(m_dir.path() / "market.args").find("--data-dir " + (demoFolder() / "localmarket").string()),
        0u);
    EXPECT_NE(fileText(m_dir.path() / "market.args").find("profile=" + demoFolder().string()),
              std::string::npos);
    // What the terminal wrote stays the demo's, for its next run; the run's server addresses go with it.
    EXPECT_EQ(fileText(demoFolder() / "data/kqterminal/trade/order_ledger.json"), "{\"intents\":[]}\n");
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/HttpApi.ini"));
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/CashNotice.ini"));
    EXPECT_NE(output.find("keep their files in " + demoFolder().string()), std::string::npos) << output;
}

// One demo at a time: a second start while one runs says so and ends, leaving the running one's files and
// servers to it.
TEST_F(DemoScriptTest, ASecondDemoWhileOneRunsSaysSoAndLeavesTheFirstAlone) {
    const auto before = filesUnder(home(), demoFolder());
    writeProgram(m_dir.path() / "drive.sh", R"SH(#!/usr/bin/env bash
within() { local end=$((SECONDS + 60)); until eval "$1"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done; }
# Job control: each demo in a process group of its own, stopped as Ctrl-C stops it.
set -m
STUB_STAY=1 bin/kqterminal-demo >first.out 2>&1 & first=$!
within '[ -s terminal.pid ]' || echo "the first demo's terminal did not start"
bin/kqterminal-demo >second.out 2>&1; echo "second status $?"
[ -s "$XDG_STATE_HOME/kqterminal-demo/config/kqterminal/HttpApi.ini" ] && echo "first settings kept"
kill -0 "$(cat terminal.pid)" && echo "first terminal running"
kill -TERM -- -"$first"; wait "$first"; echo "first status $?"
)SH");
    std::string output;
    ASSERT_EQ(run("timeout -k 5 150 ./drive.sh", &output), 0) << output;
    EXPECT_NE(output.find("second status 1\nfirst settings kept\nfirst terminal running\nfirst status 130"),
              std::string::npos)
        << output;
    EXPECT_NE(fileText(m_dir.path() / "second.out").find("kqterminal-demo: a demo already runs"),
              std::string::npos)
        << fileText(m_dir.path() / "second.out");
    expectTheUsersFilesAsTheyWere(before);
}

// With the user's own terminal running, the demo's real terminal starts beside it on the demo's folder: it
// neither hands over to the user's nor is it reached by it, and the user's files stay as they were.
TEST_F(DemoScriptTest, TheUsersRunningTerminalIsNeitherReachedNorTouched) {
    writeProgram(m_dir.path() / "drive.sh", R"SH(#!/usr/bin/env bash
within() { local end=$((SECONDS + 60)); until eval "$1"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done; }
export QT_QPA_PLATFORM=offscreen
"$TERMINAL" >user.out 2>&1 & user=$!
within 'grep -qs "terminal started" user.out' || { echo "the user's terminal did not start"; cat user.out; }
# What the user's terminal keeps once it runs.
mkdir before && (cd "$HOME" && cp --parents config/kqterminal/HttpApi.ini config/kqterminal/CashNotice.ini \
    data/kqterminal/AnonymousePortfolio/100001_PortfolioPath data/kqterminal/trade/order_ledger.json \
    cache/kqterminal/bin/VUV_Internet.ini "$STUB_DIR/before/")
# Job control: the demo in a process group of its own, as from a shell.
set -m
KQ_TERMINAL_PROGRAM="$TERMINAL" bin/kqterminal-demo >demo.out 2>&1 & demo=$!
within 'grep -qs "terminal started" demo.out' || { echo "the demo's terminal did not start"; cat demo.out; }
kill -TERM -- -"$demo"; wait "$demo"; echo "demo status $?"
kill -0 "$user" && echo "the user's terminal runs"
kill -TERM "$user"; wait "$user"; echo "user status $?"
)SH");
    std::string output;
    ASSERT_EQ(run("TERMINAL='" + (test::buildRoot() / KQ_TERMINAL_BINARY).string() +
                      "' timeout -k 5 150 ./drive.sh",
                  &output),
              0)
        << output;
    EXPECT_NE(output.find("demo status 130\nthe user's terminal runs\nuser status 0"), std::string::npos)
        << output;
    const std::string user = fileText(m_dir.path() / "user.out");
    const std::string demo = fileText(m_dir.path() / "demo.out");
    EXPECT_EQ(user.find("handed over"), std::string::npos) << user;
    EXPECT_EQ(demo.find("handed over"), std::string::npos) << demo;
    for (const char* file :
         {"config/kqterminal/HttpApi.ini", "config/kqterminal/CashNotice.ini",
          "data/kqterminal/AnonymousePortfolio/100001_PortfolioPath",
          "data/kqterminal/trade/order_ledger.json", "cache/kqterminal/bin/VUV_Internet.ini"}) {
        EXPECT_EQ(fileText(home() / file), fileText(m_dir.path() / "before" / file)) << file;
    }
    // The demo's terminal logged in its own folder, not in the user's log.
    EXPECT_FALSE(filesUnder(demoFolder() / "state/kqterminal", {}).empty());
}

}  // namespace
}  // namespace kq
