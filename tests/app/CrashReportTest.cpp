#include "ShellTest.h"

#include "app/CrashReportSummary.h"
#include "platform/CrashMonitor.h"
#include "platform/Log.h"

#include <csignal>
#include <fstream>
#include <mutex>
#include <sstream>

namespace kq::test {
namespace {

nlohmann::json frame(const std::string& image, std::optional<std::string> symbol) {
    nlohmann::json entry = {{"object_name", image}};
    if (symbol) {
        entry["symbol_name"] = *symbol;
    }
    return entry;
}

nlohmann::json thread(bool crashed, std::vector<nlohmann::json> frames) {
    return {{"crashed", crashed}, {"backtrace", {{"contents", frames}}}};
}

const nlohmann::json kSystem = {{"system_version", "Debian 12"}, {"machine", "x86_64"},
                                {"CFBundleShortVersionString", "1.2.3"}, {"build_type", "release"},
                                {"memory", "1024"}, {"uptime", "5"}};

TEST(CrashReportSummary, KeepsOurFramesOfTheCrashedThreadInOrder) {
    const nlohmann::json report = {
        {"crash",
         {{"diagnosis", "Crashed with SIGSEGV"},
          {"threads", {thread(false, {frame("kqterminal", "idle")}),
                       thread(true, {frame("libc.so.6", "raise"), frame("kqterminal", "kq::a()"),
                                     frame("kqterminal", std::nullopt), frame("libQt6Core.so.6", "exec"),
                                     frame("kqterminal", "main")})}}}},
        {"system", kSystem}};
    const auto summary = CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_EQ((*summary)["crash"], "Crashed with SIGSEGV");
    EXPECT_EQ((*summary)["backtrace"], (nlohmann::json{"kq::a()", "no symbol_name", "main"}));
    nlohmann::json system = kSystem;
    system.erase("uptime");
    EXPECT_EQ((*summary)["system"], system);
}

TEST(CrashReportSummary, DiagnosisWithoutCrashedThreadHasNoBacktrace) {
    const nlohmann::json report = {
        {"crash", {{"diagnosis", "x"}, {"threads", {thread(false, {frame("kqterminal", "f")})}}}},
        {"system", kSystem}};
    const auto summary = CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->contains("crash"));
    EXPECT_TRUE(summary->contains("system"));
    EXPECT_FALSE(summary->contains("backtrace"));
}

TEST(CrashReportSummary, DropsHangsAndTheMenuFault) {
    EXPECT_FALSE(CrashReportSummary::summaryForReport(CrashMonitor::kKindHang, "{}", "kqterminal"));
    const nlohmann::json menu = {
        {"crash", {{"threads", {thread(false, {frame("AppKit", std::string(CrashReportSummary::kIgnoredMenuSymbol))})}}}}};
    EXPECT_FALSE(CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, menu.dump(), "kqterminal"));
}

TEST(CrashReportSummary, ReadsTheFirstElementOfAnArrayAndSurvivesGarbage) {
    const nlohmann::json report = nlohmann::json::array(
        {{{"crash", {{"threads", {thread(false, {frame("x", "f"), frame("y", std::nullopt)})}}}}}});
    const auto summary = CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_EQ((*summary)["backtrace"], (nlohmann::json{"f", "no symbol_name"}));
    const auto garbage = CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, "not json", "kqterminal");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(*garbage, (nlohmann::json{{"backtrace", nlohmann::json::array()}}));
}

TEST(CrashReportSummary, MessageAndWebhook) {
    const nlohmann::json summary = {{"crash", "c"}};
    EXPECT_EQ(CrashReportSummary::messageText("N", "KTH", "V", summary), "N_KTH(V)\n" + summary.dump(4));
    EXPECT_EQ(CrashReportSummary::webhookMessage("t", "13800000000"),
              (nlohmann::json{{"msgtype", "text"},
                              {"text", {{"content", "t"}}},
                              {"at", {{"atMobiles", {"13800000000"}}, {"isAtAll", 0}}}}));
    EXPECT_EQ(CrashReportSummary::webhookAddress("hooks.example", "ab12"),
              "https://hooks.example/robot/send?access_token=ab12");
    EXPECT_EQ(CrashReportSummary::webhookAddress("", "ab12"), "");
    EXPECT_EQ(CrashReportSummary::webhookAddress("hooks.example", ""), "");
}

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

[[noreturn]] void crashWithSecretsInMemory(const std::filesystem::path& folder) {
    AppUser::defaultUser().setSession(std::string(kSession));
    AppUser::defaultUser().setPassword(std::string(kPassword));
    CrashMonitor::install(folder, CrashMonitor::currentSystemFacts("9.9.9", "test"));
    std::raise(SIGSEGV);
    std::abort();
}

TEST_F(CrashReportTest, ACrashedChildLeavesAReportTheNextStartPostsWithoutSecrets) {
    const auto folder = m_dir / "crashes";
    EXPECT_EXIT(crashWithSecretsInMemory(folder), ::testing::KilledBySignal(SIGSEGV), "");
    auto reports = CrashMonitor::pendingReports(folder);
    ASSERT_EQ(reports.size(), 1u);
    const nlohmann::json document = nlohmann::json::parse(reports.front().data);
    EXPECT_EQ(document["crash"]["diagnosis"], "Crashed with SIGSEGV");
    EXPECT_FALSE(document["crash"]["threads"][0]["backtrace"]["contents"].empty());
    EXPECT_EQ(document["system"]["CFBundleShortVersionString"], "9.9.9");
    const std::string raw = readFile(reports.front().file);
    EXPECT_EQ(raw.find(kSession), std::string::npos);
    EXPECT_EQ(raw.find(kPassword), std::string::npos);

    // The next start finds it, posts it to the webhook of the settings and forgets it.
    writeLinks(std::string("\"crashWebhookHost\" = \"hooks.example\";\n\"crashWebhookToken\" = \"") + kToken +
               "\";\n\"crashWebhookMobile\" = \"13800000000\";\n");
    std::mutex mutex;
    std::vector<std::pair<std::string, nlohmann::json>> posts;
    AppDelegate& delegate = makeDelegate();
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
    QCoreApplication::processEvents();
    EXPECT_EQ(posts, 0);
    CrashMonitor::uninstall();
}

}  // namespace
}  // namespace kq::test
