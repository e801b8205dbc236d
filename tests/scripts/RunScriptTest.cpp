#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kq {
namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& text) {
    test::writeFile(path, text);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// scripts/run.sh over a tree whose build holds a scripted market server and a terminal that restarts itself
// once, as the preferences' restart does: it starts a new instance detached and quits.
class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = m_dir.path();
        writeScript(root / "scripts/run.sh", readText(test::sourceRoot() / "scripts/run.sh"));
        // The demo command as the build makes it.
        writeScript(root / "build/tools/localmarket/kqterminal-demo",
                    readText(test::buildRoot() / "tools/localmarket/kqterminal-demo"));
        writeScript(root / "scripts/build.sh", "#!/usr/bin/env bash\nexit 0\n");
        test::writeFile(root / "sites.ini", "[sites]\n");
        test::writeFile(root / "notice-password", "secret\n");
        writeScript(root / "build/tools/localmarket/kqlocalmarket", R"SH(#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --ready-file ] && ready=$2; shift; done
echo $$ >"$STUB_DIR/server.pid"
trap 'echo "market stopped" >>"$STUB_DIR/log"; exit 0' TERM
printf 'KQ_LOCALMARKET_SITE_LIST=%s\nKQ_LOCALMARKET_API_URL=https://127.0.0.1:1\nKQ_LOCALMARKET_NOTICE_FTP_PASSWORD_FILE=%s\n' \
    "$STUB_DIR/sites.ini" "$STUB_DIR/notice-password" >"$ready.part"
mv "$ready.part" "$ready"
while :; do sleep 0.05; done
)SH");
        writeScript(root / "build/src/app/kqterminal", R"SH(#!/usr/bin/env bash
if [ -z "${STUB_RESTARTED:-}" ]; then
    echo "first instance" >>"$STUB_DIR/log"
    # Through a few execs, as a detached start goes: a process in the middle of one shows no environment.
    STUB_RESTARTED=1 setsid env env env "$0" "$@" </dev/null >/dev/null 2>&1 &
    exit 0
fi
if [ -n "${STUB_STAY:-}" ]; then
    trap 'echo "restarted: stopped" >>"$STUB_DIR/log"; exit 0' TERM
    echo $$ >"$STUB_DIR/restarted.pid"
    echo "restarted: running" >>"$STUB_DIR/log"
    while :; do sleep 0.05; done
fi
sleep 1
if kill -0 "$(cat "$STUB_DIR/server.pid")" 2>/dev/null && [ -s "$KQ_PROFILE_DIR/config/kqterminal/HttpApi.ini" ]; then
    echo "restarted: market up" >>"$STUB_DIR/log"
else
    echo "restarted: market gone" >>"$STUB_DIR/log"
fi
)SH");
    }

    // `around` runs the script as "$run" (its environment set), in a shell of its own.
    int run(std::string* output, const std::string& around = "$run") {
        const fs::path root = m_dir.path();
        const std::string home = (root / "home").string();
        return test::runCommand("cd '" + root.string() + "' && export STUB_DIR='" + root.string() +
                                    "' XDG_CONFIG_HOME='" + home + "/config' XDG_CACHE_HOME='" + home +
                                    "/cache' XDG_DATA_HOME='" + home + "/data' XDG_STATE_HOME='" + home +
                                    "/state' HOME='" + home + "' KQ_BUILD_DIR='" + (root / "build").string() +
                                    "' && run=scripts/run.sh && " + around + " 2>&1",
                                output);
    }

    test::TempDir m_dir;
};

TEST_F(RunScriptTest, TheMarketServesARestartedTerminalUntilItQuits) {
    std::string output;
    EXPECT_EQ(run(&output), 0) << output;
    EXPECT_EQ(readText(m_dir.path() / "log"), "first instance\nrestarted: market up\nmarket stopped\n")
        << output;
    EXPECT_FALSE(fs::exists(m_dir.path() / "home/state/kqterminal-demo/config/kqterminal/HttpApi.ini"));
}

// Ctrl-C after a restart: the restarted terminal, in a session of its own, is ended with the run, and only
// then the market.
TEST_F(RunScriptTest, CtrlCAfterARestartEndsTheRestartedTerminalAndTheMarket) {
    // A shell cannot trap a signal it was started ignoring, and a test run from the background of a script
    // (as the repeat runs are) inherits SIGINT ignored: here it takes Ctrl-C as from a terminal.
    struct DefaultInterrupt {
        void (*before)(int) = std::signal(SIGINT, SIG_DFL);
        ~DefaultInterrupt() { std::signal(SIGINT, before); }
    } interrupt;
    std::string output;
    // Bash with job control, so that the script in the background takes Ctrl-C as it would in the foreground;
    // a script that ignores it is killed after the deadline and reported with what its processes were doing.
    // The deadlines are of the clock, not of a count of rounds: on a loaded machine each round forks slowly.
    writeScript(m_dir.path() / "drive.sh", R"SH(#!/usr/bin/env bash
set -m
within() { local end=$((SECONDS + 60)); until eval "$1"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done; }
STUB_STAY=1 scripts/run.sh & pid=$!
within 'grep -qs "restarted: running" log' || echo "the restarted terminal did not start"
kill -INT "$pid"
if ! within '! kill -0 "$pid" 2>/dev/null'; then
    echo "run.sh ignored Ctrl-C"
    grep '^Sig' "/proc/$pid/status"
    ps -eo pid,ppid,pgid,stat,wchan:24,etime,args | grep -e "$pid" -e "$(cat restarted.pid)" -e "$(cat server.pid)"
    kill -KILL "$pid"; kill -KILL "$(cat restarted.pid)" "$(cat server.pid)"
fi
wait "$pid"; echo "status $?"
within 'grep -qs "restarted: stopped" log'
# A restarted terminal the run left behind goes with the test. One that has quit may stay a zombie for a while
# (its parent is whatever reaps orphans here), which `kill -0` still finds.
running() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
running "$(cat restarted.pid)" && { echo "restarted terminal left running"; kill -KILL "$(cat restarted.pid)"; }
exit 0
)SH");
    const std::string around = "./drive.sh";
    EXPECT_EQ(run(&output, around), 0) << output;
    EXPECT_NE(output.find("status 130"), std::string::npos) << output;
    EXPECT_EQ(readText(m_dir.path() / "log"),
              "first instance\nrestarted: running\nrestarted: stopped\nmarket stopped\n")
        << output;
    EXPECT_FALSE(fs::exists(m_dir.path() / "home/state/kqterminal-demo/config/kqterminal/HttpApi.ini"));
}

}  // namespace
}  // namespace kq
