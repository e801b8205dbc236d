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

// Every path under `folder` but those under `left`, with the bytes of each file (a folder's are empty).
std::map<std::string, std::string> pathsUnder(const fs::path& folder, const fs::path& left) {
    std::map<std::string, std::string> paths;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == left) {
            it.disable_recursion_pending();
            continue;
        }
        paths[fs::relative(it->path(), folder).string()] = it->is_regular_file() ? fileText(it->path()) : "";
    }
    return paths;
}

// The files of a user's own terminal, as a run of it leaves them: its settings, the broker's notice settings,
// its preferences, a watchlist, the order ledger, the settings database and the market-data site list; and
// files of the libraries a run writes into a home (Qt's settings, the certificate store, the shader cache).
const std::vector<std::pair<std::string, std::string>> kUsersFiles = {
    {"config/kqterminal/HttpApi.ini", "[api]\nhost=127.0.0.1:1\n[login]\nofferedAccount=ann\n"},
    {"config/kqterminal/CashNotice.ini", "[KQL]\nftpHost=127.0.0.1\nftpPort=1\n"},
    {"config/kqterminal/kqterminal.plist", "<plist>the user's preferences</plist>\n"},
    {"data/kqterminal/AnonymousePortfolio/100001_PortfolioPath", "E00700\nE00005\n"},
    {"data/kqterminal/trade/order_ledger.json", "{\"intents\":[{\"id\":7}]}\n"},
    {"data/kqterminal/AppDatabase.db", "the user's settings database"},
    {"cache/kqterminal/bin/VUV_Internet.ini", "[sites]\nreal=127.0.0.1:1\n"},
    {"config/QtProject.conf", "[Qt]\nuser=1\n"},
    {".pki/nssdb/cert9.db", "the user's certificates"},
};

// What every drive script starts with: waits, the demo's folder and what runs on it.
constexpr const char* kDrivePrelude = R"SH(#!/usr/bin/env bash
within() { local end=$((SECONDS + 60)); until eval "$1"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done; }
# Ended: gone, or a zombie its parent has not collected yet.
ended() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
demo=$XDG_STATE_HOME/kqterminal-demo
terminal_of_demo() { head -1 "$demo/data/kqterminal/kqterminal.lock" 2>/dev/null; }
market_of_demo() { pgrep -f -- "--data-dir $demo/localmarket" | head -1; }
# The processes of a demo, one a line: those of its process group (its script, its watcher, its terminal and
# its local market) and those that run on its folder (a restarted terminal, the web engine's processes).
processes_of_demo() {
    { pgrep -g "$1"; grep -laxFz "KQ_PROFILE_DIR=$demo" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3; } |
        sort -u | while read -r p; do ended "$p" || echo "$p"; done
}
none_of_demo() { [ -z "$(processes_of_demo "$1")" ]; }
# The folders a process runs with, one a line.
folders_of() { tr '\0' '\n' <"/proc/$1/environ" | grep -E '^(HOME|XDG_[A-Z]+_(HOME|DIR)|KQ_PROFILE_DIR)=' | sort; }
export QT_QPA_PLATFORM=offscreen
# Job control: each demo in a process group of its own, stopped as Ctrl-C stops it.
set -m
)SH";

// The installed demo command beside the real terminal and the real local market, and a home that holds a
// user's own files.
class DemoScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = m_dir.path();
        writeProgram(root / "bin/kqterminal-demo",
                     fileText(test::buildRoot() / "tools/localmarket/kqterminal-demo"));
        fs::create_symlink(test::buildRoot() / KQ_TERMINAL_BINARY, root / "bin/kqterminal");
        fs::create_symlink(test::buildRoot() / KQ_LOCALMARKET_BINARY, root / "bin/kqlocalmarket");
        for (const auto& [file, text] : kUsersFiles) {
            test::writeFile(home() / file, text);
        }
        fs::create_directories(home() / "runtime");
        fs::permissions(home() / "runtime", fs::perms::owner_all);
        fs::create_directories(home() / "state");
    }

    fs::path home() const { return m_dir.path() / "home"; }
    fs::path demoFolder() const { return home() / "state/kqterminal-demo"; }
    std::string produced(const std::string& file) const { return fileText(m_dir.path() / file); }

    // The drive script `steps` in the tree's folder with the user's environment; its output.
    std::string drive(const std::string& steps) {
        writeProgram(m_dir.path() / "drive.sh", kDrivePrelude + steps);
        const std::string h = home().string();
        std::string output;
        const int status = test::runCommand(
            "cd '" + m_dir.path().string() + "' && export HOME='" + h + "' XDG_CONFIG_HOME='" + h +
                "/config' XDG_DATA_HOME='" + h + "/data' XDG_CACHE_HOME='" + h + "/cache' XDG_STATE_HOME='" +
                h + "/state' XDG_RUNTIME_DIR='" + h + "/runtime' && unset KQ_PROFILE_DIR && " +
                "timeout -k 5 150 ./drive.sh 2>drive.err",
            &output);
        // Job control's notices of the demos' ends go to the errors, out of the steps' own output.
        EXPECT_EQ(status, 0) << output << produced("drive.err");
        return output;
    }

    // The folders the demo runs its terminal and its local market with.
    std::string demosFolders() const {
        const std::string d = demoFolder().string();
        return "HOME=" + d + "/home\nKQ_PROFILE_DIR=" + d + "\nXDG_CACHE_HOME=" + d +
               "/cache\nXDG_CONFIG_HOME=" + d + "/config\nXDG_DATA_HOME=" + d +
               "/data\nXDG_RUNTIME_DIR=" + d + "/runtime\nXDG_STATE_HOME=" + d + "/state\n";
    }

    test::TempDir m_dir;
};

TEST_F(DemoScriptTest, RunsInAHomeOfItsOwnAndLeavesTheUsersHomeAsItWas) {
    const auto before = pathsUnder(home(), demoFolder());
    // The user's desktop opens a link with its xdg-open: this one tells what it was run with.
    const fs::path opened = m_dir.path() / "opened";
    writeProgram(m_dir.path() / "user-bin/xdg-open",
                 "#!/usr/bin/env bash\nenv | grep -E "
                 "'^(HOME|XDG_[A-Z]+_(HOME|DIR)|KQ_PROFILE_DIR|KQ_RUN_MARK)=' | sort >'" +
                     opened.string() + ".folders'\necho \"$@\" >'" + opened.string() + ".args'\n");
    const std::string output = drive(R"SH(
PATH="$PWD/user-bin:$PATH" bin/kqterminal-demo >demo.out 2>&1 & script=$!
within 'grep -qs "terminal started" demo.out' || { echo "the demo's terminal did not start"; cat demo.out; }
terminal=$(terminal_of_demo) market=$(market_of_demo)
folders_of "$terminal" >terminal.folders
folders_of "$market" >market.folders
# A link the terminal opens, in the terminal's environment.
mapfile -d '' environment <"/proc/$terminal/environ"
env -i "${environment[@]}" xdg-open 'https://127.0.0.1:1/web/feedback.html?a=1&b=2' || echo "the link did not open"
tr '\0' ' ' <"/proc/$market/cmdline" >market.args
echo "$script" >script.pid
cp "$demo/config/kqterminal/HttpApi.ini" seen-HttpApi.ini
# The terminal quits: the run ends, its server with it.
kill -TERM "$terminal"; wait "$script"; echo "demo status $?"
ended "$market" && echo "the local market ended"
)SH");
    EXPECT_NE(output.find("demo status 0\nthe local market ended\n"), std::string::npos) << output;
    EXPECT_EQ(pathsUnder(home(), demoFolder()), before);

    EXPECT_EQ(produced("terminal.folders"), demosFolders());
    EXPECT_EQ(produced("market.folders"), demosFolders());
    // The link goes to the user's browser in the user's home and folders, without the run's folder or mark.
    const std::string h = home().string();
    EXPECT_EQ(produced("opened.folders"), "HOME=" + h + "\nXDG_CACHE_HOME=" + h +
                                              "/cache\nXDG_CONFIG_HOME=" + h + "/config\nXDG_DATA_HOME=" + h +
                                              "/data\nXDG_RUNTIME_DIR=" + h +
                                              "/runtime\nXDG_STATE_HOME=" + h + "/state\n")
        << output;
    EXPECT_EQ(produced("opened.args"), "https://127.0.0.1:1/web/feedback.html?a=1&b=2\n");
    EXPECT_NE(produced("market.args").find("--data-dir " + (demoFolder() / "localmarket").string()),
              std::string::npos);
    std::string script = produced("script.pid");
    script.pop_back();  // its line's end
    EXPECT_NE(produced("market.args").find("--parent " + script + " "), std::string::npos)
        << produced("market.args");
    EXPECT_NE(produced("seen-HttpApi.ini").find("host=127.0.0.1:"), std::string::npos);
    // What the terminal wrote stays the demo's, for its next run; the run's server addresses go with it.
    EXPECT_FALSE(pathsUnder(demoFolder() / "state/kqterminal", {}).empty());
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/HttpApi.ini"));
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/CashNotice.ini"));
    EXPECT_NE(produced("demo.out").find("keep their files in " + demoFolder().string()), std::string::npos);
}

// One demo at a time: a second start while one runs says so and ends, leaving the running one's files and
// servers to it.
TEST_F(DemoScriptTest, ASecondDemoWhileOneRunsSaysSoAndLeavesTheFirstAlone) {
    const auto before = pathsUnder(home(), demoFolder());
    const std::string output = drive(R"SH(
bin/kqterminal-demo >first.out 2>&1 & first=$!
within 'grep -qs "terminal started" first.out' || { echo "the first demo's terminal did not start"; cat first.out; }
bin/kqterminal-demo >second.out 2>&1; echo "second status $?"
[ -s "$demo/config/kqterminal/HttpApi.ini" ] && echo "first settings kept"
kill -0 "$(terminal_of_demo)" && echo "first terminal running"
kill -TERM -- -"$first"; wait "$first"; echo "first status $?"
)SH");
    EXPECT_NE(output.find("second status 1\nfirst settings kept\nfirst terminal running\nfirst status 143"),
              std::string::npos)
        << output;
    EXPECT_NE(produced("second.out").find("kqterminal-demo: a demo already runs"), std::string::npos)
        << produced("second.out");
    EXPECT_EQ(pathsUnder(home(), demoFolder()), before);
}

// With the user's own terminal running, the demo's terminal starts beside it on the demo's folder: it neither
// hands over to the user's nor is it reached by it, and the user's files stay as they were.
TEST_F(DemoScriptTest, TheUsersRunningTerminalIsNeitherReachedNorTouched) {
    const std::string output = drive(R"SH(
bin/kqterminal >user.out 2>&1 & user=$!
within 'grep -qs "terminal started" user.out' || { echo "the user's terminal did not start"; cat user.out; }
# What the user's terminal keeps once it runs.
mkdir before && (cd "$HOME" && cp --parents config/kqterminal/HttpApi.ini config/kqterminal/CashNotice.ini \
    data/kqterminal/AnonymousePortfolio/100001_PortfolioPath data/kqterminal/trade/order_ledger.json \
    cache/kqterminal/bin/VUV_Internet.ini "$OLDPWD/before/")
bin/kqterminal-demo >demo.out 2>&1 & demo_run=$!
within 'grep -qs "terminal started" demo.out' || { echo "the demo's terminal did not start"; cat demo.out; }
kill -TERM -- -"$demo_run"; wait "$demo_run"; echo "demo status $?"
kill -0 "$user" && echo "the user's terminal runs"
kill -TERM "$user"; wait "$user"; echo "user status $?"
)SH");
    EXPECT_NE(output.find("demo status 143\nthe user's terminal runs\nuser status 0"), std::string::npos)
        << output;
    EXPECT_EQ(produced("user.out").find("handed over"), std::string::npos) << produced("user.out");
    EXPECT_EQ(produced("demo.out").find("handed over"), std::string::npos) << produced("demo.out");
    for (const char* file :
         {"config/kqterminal/HttpApi.ini", "config/kqterminal/CashNotice.ini",
          "data/kqterminal/AnonymousePortfolio/100001_PortfolioPath",
          "data/kqterminal/trade/order_ledger.json", "cache/kqterminal/bin/VUV_Internet.ini"}) {
        EXPECT_EQ(fileText(home() / file), produced(std::string("before/") + file)) << file;
    }
    // The demo's terminal logged in its own folder, not in the user's log.
    EXPECT_FALSE(pathsUnder(demoFolder() / "state/kqterminal", {}).empty());
}

// A run left by an older demo, whose script and watcher were killed together: the next run ends its local
// market and its terminal before it starts its own.
TEST_F(DemoScriptTest, ANextRunEndsWhatAnOlderRunLeftRunning) {
    const std::string output = drive(R"SH(
# The terminal and the local market of an older demo, which did not end with its script.
KQ_PROFILE_DIR="$demo" bin/kqlocalmarket --data-dir "$demo/localmarket" --ready-file older.ready >older.out 2>&1 &
older=$!
KQ_PROFILE_DIR="$demo" bin/kqterminal >older-terminal.out 2>&1 & older_terminal=$!
within '[ -s older.ready ]' || { echo "the older local market did not start"; cat older.out; }
within 'grep -qs "terminal started" older-terminal.out' || { echo "the older terminal did not start"; cat older-terminal.out; }
bin/kqterminal-demo >next.out 2>&1 & next=$!
within 'grep -qs "terminal started" next.out' || { echo "the next demo's terminal did not start"; cat next.out; }
ended "$older" && echo "the older local market ended"
ended "$older_terminal" && echo "the older terminal ended"
[ "$(market_of_demo)" != "$older" ] && echo "the next run has its own"
kill -TERM -- -"$next"; wait "$next"; echo "next status $?"
)SH");
    EXPECT_NE(
        output.find("the older local market ended\nthe older terminal ended\nthe next run has its own\nnext "
                    "status 143"),
        std::string::npos)
        << output;
    for (const char* program : {"kqlocalmarket", "kqterminal"}) {
        EXPECT_NE(
            produced("next.out").find(std::string("the ") + program + " of an earlier demo run still runs"),
            std::string::npos)
            << produced("next.out");
    }
    EXPECT_EQ(produced("next.out").find("handed over"), std::string::npos) << produced("next.out");
}

// However a run is stopped, by a signal to its script or to its process group or by a kill -9 of its script,
// its terminal, its local market and every process of it end, with the shell's status for the signal; the
// next demo starts clean.
struct Stop {
    const char* signal;
    const char* target;  // "script", or "group": every process of its group
    int status;
};

class DemoStop : public DemoScriptTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(DemoStop, EndsEveryProcessAndTheNextStartsClean) {
    const Stop stop = GetParam();
    const std::string output = drive(std::string("signal=") + stop.signal + " target=" + stop.target + R"SH(
bin/kqterminal-demo >demo.out 2>&1 & script=$!
within 'grep -qs "terminal started" demo.out' || { echo "the demo's terminal did not start"; cat demo.out; }
terminal=$(terminal_of_demo) market=$(market_of_demo)
if [ "$target" = group ]; then kill -s "$signal" -- -"$script"; else kill -s "$signal" "$script"; fi
wait "$script"; echo "demo status $?"
within "none_of_demo $script" && echo "no process of the demo runs" || processes_of_demo "$script"
ended "$terminal" && ended "$market" && echo "its terminal and local market ended"
bin/kqterminal-demo >next.out 2>&1 & next=$!
within 'grep -qs "keep their files in" next.out' || { echo "the next demo did not start"; cat next.out; }
kill -TERM -- -"$next"; wait "$next"; echo "next status $?"
)SH");
    EXPECT_NE(
        output.find("demo status " + std::to_string(stop.status) +
                    "\nno process of the demo runs\nits terminal and local market ended\nnext status 143"),
        std::string::npos)
        << output << produced("demo.out");
    EXPECT_EQ(produced("next.out").find("earlier demo run"), std::string::npos) << produced("next.out");
    // The settings that pointed the terminal at the run's servers went with them.
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/HttpApi.ini"));
    // The local market took its orderly stop, and said so.
    std::string marketLog;
    for (const auto& entry : fs::directory_iterator(demoFolder() / "state/kqlocalmarket")) {
        marketLog += fileText(entry.path());
    }
    EXPECT_NE(marketLog.find("the local market stopped"), std::string::npos) << marketLog;
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoStop,
                         ::testing::Values(Stop{"TERM", "script", 143}, Stop{"HUP", "script", 129},
                                           Stop{"INT", "script", 130}, Stop{"TERM", "group", 143},
                                           Stop{"HUP", "group", 129}, Stop{"INT", "group", 130},
                                           Stop{"KILL", "script", 137}),
                         [](const auto& info) {
                             return std::string(info.param.signal) + "To" +
                                    (std::string(info.param.target) == "group" ? "Group" : "Script");
                         });

// A local market that ends by itself, killed outright or asked to stop by someone else, ends the run: the
// demo says so and ends with a status of its own, its terminal with it, and the next demo starts clean.
struct MarketEnd {
    const char* signal;
    int marketStatus;  // as the shell reports it
};

class DemoMarketEnd : public DemoScriptTest, public ::testing::WithParamInterface<MarketEnd> {};

TEST_P(DemoMarketEnd, EndsTheRunWithItsOwnLineAndStatus) {
    const MarketEnd end = GetParam();
    const std::string output = drive(std::string("signal=") + end.signal + R"SH(
bin/kqterminal-demo >demo.out 2>&1 & script=$!
within 'grep -qs "terminal started" demo.out' || { echo "the demo's terminal did not start"; cat demo.out; }
terminal=$(terminal_of_demo) market=$(market_of_demo)
kill -s "$signal" "$market"
wait "$script"; echo "demo status $?"
within "none_of_demo $script" && echo "no process of the demo runs" || processes_of_demo "$script"
ended "$terminal" && echo "its terminal ended"
echo "market $market"
bin/kqterminal-demo >next.out 2>&1 & next=$!
within 'grep -qs "keep their files in" next.out' || { echo "the next demo did not start"; cat next.out; }
kill -TERM -- -"$next"; wait "$next"; echo "next status $?"
)SH");
    EXPECT_NE(output.find("demo status 3\nno process of the demo runs\nits terminal ended\n"),
              std::string::npos)
        << output << produced("demo.out");
    EXPECT_NE(output.find("next status 143"), std::string::npos) << output << produced("next.out");
    const size_t at = output.find("market ");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string market = output.substr(at + 7, output.find('\n', at) - at - 7);
    EXPECT_NE(produced("demo.out")
                  .find("kqterminal-demo: the local market (process " + market +
                        ") ended while the demo ran (its status " + std::to_string(end.marketStatus) +
                        "): ending the terminal; the demo ends with status 3\n"),
              std::string::npos)
        << produced("demo.out");
    EXPECT_EQ(produced("next.out").find("earlier demo run"), std::string::npos) << produced("next.out");
    // The settings that pointed the terminal at the run's servers went with them.
    EXPECT_FALSE(fs::exists(demoFolder() / "config/kqterminal/HttpApi.ini"));
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoMarketEnd,
                         ::testing::Values(MarketEnd{"KILL", 137}, MarketEnd{"TERM", 0}),
                         [](const auto& info) { return std::string(info.param.signal); });

// The text of the local market's log files under the state folder `state`.
std::string marketLogUnder(const fs::path& state) {
    std::string text;
    if (!fs::is_directory(state / "kqlocalmarket")) return text;
    for (const auto& entry : fs::directory_iterator(state / "kqlocalmarket")) {
        text += fileText(entry.path());
    }
    return text;
}

// A local market that cannot start writes why into its log as well as on the console: a data folder that
// cannot be made (one under a file, which holds for the superuser too), as the demo starts it, and a port
// another server holds.
TEST_F(DemoScriptTest, ALocalMarketThatCannotStartWritesWhyIntoItsLog) {
    const std::string output = drive(R"SH(
echo "not a folder" >a-file
KQ_LOCALMARKET_DIR=$PWD/a-file/market bin/kqterminal-demo >demo.out 2>&1; echo "demo status $?"
env XDG_STATE_HOME="$PWD/first-state" bin/kqlocalmarket --data-dir first --ready-file first.ready >first.out 2>&1 &
first=$!
within '[ -s first.ready ]' || { echo "the first local market did not start"; cat first.out; }
port=$(sed -n 's/^KQ_LOCALMARKET_MD_PORT=//p' first.ready)
env XDG_STATE_HOME="$PWD/taken-state" bin/kqlocalmarket --data-dir second --port "$port" >taken.out 2>&1
echo "taken status $?"
kill -TERM "$first"; wait "$first"; echo "first status $?"
)SH");
    EXPECT_NE(output.find("demo status 1\n"), std::string::npos) << output << produced("demo.out");
    EXPECT_NE(produced("demo.out").find("kqterminal-demo: the local market did not start"), std::string::npos)
        << produced("demo.out");
    const std::string unwritable = (m_dir.path() / "a-file/market/localmarket.ini").string();
    const std::string demoMarketLog = marketLogUnder(demoFolder() / "state");
    EXPECT_NE(demoMarketLog.find("the local market did not start: cannot write " + unwritable),
              std::string::npos)
        << demoMarketLog << produced("demo.out");
    EXPECT_NE(output.find("taken status 1\nfirst status 0\n"), std::string::npos)
        << output << produced("taken.out");
    const std::string takenLog = marketLogUnder(m_dir.path() / "taken-state");
    EXPECT_NE(takenLog.find("[error]"), std::string::npos) << takenLog;
    // What the log says is what the console said.
    const size_t at = takenLog.find("the local market did not start: ");
    ASSERT_NE(at, std::string::npos) << takenLog;
    const std::string why = takenLog.substr(at, takenLog.find('\n', at) - at);
    EXPECT_NE(produced("taken.out").find(why), std::string::npos) << produced("taken.out");
}

// The demo's own command line is read before anything starts: the help, the version and a refusal need no
// display, start no process and make no folder. Qt's options are the terminal's.
TEST_F(DemoScriptTest, AnswersItsOwnCommandLineBeforeAnythingStarts) {
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"--help", 0, "Usage: kqterminal-demo [Qt options]"},
        {"-h", 0, "  -v, --version"},
        {"--version", 0, "kqterminal-demo " KQ_PROJECT_VERSION "\n"},
        {"-v", 0, "kqterminal-demo " KQ_PROJECT_VERSION "\n"},
        {"--bogus", 2, "kqterminal-demo: unknown option '--bogus'\nTry 'kqterminal-demo --help'"},
        {"stray", 2, "kqterminal-demo: unexpected argument 'stray'"},
        {"-style", 2, "kqterminal-demo: missing value after '-style'"},
        // Qt's options with their values are taken, as the terminal takes them.
        {"-style Fusion --reverse -name kq -qmljsdebugger=port:1 -x", 2, "unknown option '-x'"},
    };
    for (const Case& c : cases) {
        const std::string output =
            drive("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bin/kqterminal-demo " + c.arguments +
                  " >asked.out 2>&1; echo \"status $?\"\n");
        EXPECT_NE(output.find("status " + std::to_string(c.status) + "\n"), std::string::npos)
            << c.arguments << ": " << output << produced("asked.out");
        EXPECT_NE(produced("asked.out").find(c.says), std::string::npos)
            << c.arguments << ": " << produced("asked.out");
        EXPECT_FALSE(fs::exists(demoFolder())) << c.arguments;
    }
}

}  // namespace
}  // namespace kq
