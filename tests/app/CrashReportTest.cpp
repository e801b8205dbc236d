/*
 * Follows a crash report from the process that dies to the webhook: a child crashes and leaves a
 * file, and the next start reads it, posts it and removes it. Secrets are searched for in the
 * file, the message and the log. The other cases cover a start without a webhook and the return of
 * the signal handler that was there before. Handlers belong to the whole process, so each case has
 * to give them back at its end.
 */
#include "ShellTest.h"

#include "platform/CrashMonitor.h"
#include "platform/Log.h"

#include <signal.h>

#include <csignal>
#include <fstream>
#include <mutex>
#include <sstream>

namespace kq::test {
namespace {

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

using CrashReportTest = ShellTest;

constexpr const char* kSession = "s3ss10n-secret-value";
constexpr const char* kPassword = "pa55w0rd-secret-value";
constexpr const char* kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Runs only in the child of the death test. The secrets are set before the crash, so they are in
// memory when the report is written. abort ends the child should raise return, which keeps the
// promise of noreturn.
[[noreturn]] void crashWithSecretsInMemory(const std::filesystem::path& folder) {
    AppUser::defaultUser().setSession(std::string(kSession));
    AppUser::defaultUser().setPassword(std::string(kPassword));
    CrashMonitor::install(folder, CrashMonitor::currentSystemFacts("9.9.9", "test"));
    std::raise(SIGSEGV);
    std::abort();
}

TEST_F(CrashReportTest, ACrashedChildLeavesAReportTheNextStartPostsWithoutSecrets) {
    const auto folder = m_dir / "crashes";
    // Killed by the signal, or ended by a sanitizer's report: whoever had the signal before the monitor.
    EXPECT_DEATH(crashWithSecretsInMemory(folder), "");
    auto reports = CrashMonitor::pendingReports(folder);
    ASSERT_EQ(reports.size(), 1u);
    const nlohmann::json document = nlohmann::json::parse(reports.front().data);
    EXPECT_EQ(document["crash"]["diagnosis"], "Crashed with SIGSEGV");
    EXPECT_FALSE(document["crash"]["threads"][0]["backtrace"]["contents"].empty());
    EXPECT_EQ(document["system"]["CFBundleShortVersionString"], "9.9.9");
    // The raw file is searched too, since a secret could sit in a part that the parsed document
    // leaves out.
    const std::string raw = readFile(reports.front().file);
    EXPECT_EQ(raw.find(kSession), std::string::npos);
    EXPECT_EQ(raw.find(kPassword), std::string::npos);

    // The next start finds it, posts it to the webhook of the settings and forgets it.
    writeLinks(std::string("\"crashWebhookHost\" = \"hooks.example\";\n\"crashWebhookToken\" = \"") + kToken +
               "\";\n\"crashWebhookMobile\" = \"13800000000\";\n");
    // The poster may run on another thread, so posts is touched only under this mutex.
    std::mutex mutex;
    std::vector<std::pair<std::string, nlohmann::json>> posts;
    AppDelegate& delegate = makeDelegate();
    // Takes the place of the real request and has to be set before the launch, which sends the
    // report.
    delegate.setCrashPoster([&](const std::string& address, const nlohmann::json& message) {
        std::lock_guard lock(mutex);
        posts.emplace_back(address, message);
    });
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(spinUntil([&] {
        std::lock_guard lock(mutex);
        return !posts.empty();
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(posts.front().first, std::string("https://hooks.example/robot/send?access_token=") + kToken);
    const std::string text = posts.front().second["text"]["content"];
    // rfind from position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(text.rfind("KQ Terminal_KTH(", 0), 0u) << text;
    EXPECT_NE(text.find("Crashed with SIGSEGV"), std::string::npos);
    EXPECT_EQ(text.find(kSession), std::string::npos);
    EXPECT_EQ(text.find(kPassword), std::string::npos);
    EXPECT_EQ(posts.front().second["at"]["atMobiles"], (nlohmann::json{"13800000000"}));
    EXPECT_TRUE(CrashMonitor::pendingReports(folder).empty());
    // The token travels in the address only: the log never sees it.
    Log::flush();
    if (!Log::currentFile().empty()) {
        EXPECT_EQ(readFile(Log::currentFile()).find(kToken), std::string::npos);
    }
    CrashMonitor::uninstall();
}

TEST_F(CrashReportTest, WithoutAWebhookTheReportIsOnlyLogged) {
    const auto folder = m_dir / "crashes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "crash-1-1.crash") << "kind 1\nsignal 6\nframes\n";
    int posts = 0;
    AppDelegate& delegate = makeDelegate();
    delegate.setCrashPoster([&posts](const std::string&, const nlohmann::json&) { ++posts; });
    delegate.setupCrashMonitor();
    EXPECT_TRUE(CrashMonitor::pendingReports(folder).empty());
    // Lets a post that was queued for the main loop show up before the zero is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(posts, 0);
    CrashMonitor::uninstall();
}

// Only its address matters, as the mark by which ownHandlerHasSegv knows it.
void ownHandler(int) {}

bool ownHandlerHasSegv() {
    struct sigaction current = {};
    ::sigaction(SIGSEGV, nullptr, &current);
    // sa_handler is valid only without SA_SIGINFO, so the flag is tested first.
    return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == ownHandler;
}

TEST_F(CrashReportTest, TheDelegatesEndPutsBackTheHandlerTheMonitorReplaced) {
    struct sigaction own = {};
    own.sa_handler = ownHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGSEGV, &own, &before), 0);
    makeDelegate().setupCrashMonitor();
    EXPECT_FALSE(ownHandlerHasSegv());
    // Its folder goes with the case: a crash from now on is the handler's before the delegate.
    m_delegate.reset();
    EXPECT_TRUE(ownHandlerHasSegv());
    ::sigaction(SIGSEGV, &before, nullptr);
}

}  // namespace
}  // namespace kq::test
