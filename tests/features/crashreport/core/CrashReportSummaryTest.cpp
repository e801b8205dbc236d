/*
 * Feeds hand-built crash reports to CrashReportSummary and checks the short JSON it hands back.
 * frame() and thread() shape a report as nested JSON, which the tests dump to text because
 * summaryForReport takes the report as a string. An empty optional means the report is dropped,
 * which is not the same as a summary whose backtrace is empty. The last test covers the message,
 * webhook body and address built around a finished summary.
 */
#include "features/crashreport/core/CrashReportSummary.h"
#include "platform/CrashMonitor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

nlohmann::json frame(const std::string& image, std::optional<std::string> symbol) {
    nlohmann::json entry = {{"object_name", image}};
    // Without a symbol the key is left out, not set to null, so the summary has to supply its own
    // placeholder.
    if (symbol) {
        entry["symbol_name"] = *symbol;
    }
    return entry;
}

nlohmann::json thread(bool crashed, std::vector<nlohmann::json> frames) {
    return {{"crashed", crashed}, {"backtrace", {{"contents", frames}}}};
}

const nlohmann::json kSystem = {
    {"system_version", "Debian 12"}, {"machine", "x86_64"}, {"CFBundleShortVersionString", "1.2.3"},
    {"build_type", "release"},       {"memory", "1024"},    {"uptime", "5"}};

TEST(CrashReportSummary, KeepsOurFramesOfTheCrashedThreadInOrder) {
    const nlohmann::json report = {
        {"crash",
         {{"diagnosis", "Crashed with SIGSEGV"},
          {"threads",
           {thread(false, {frame("kqterminal", "idle")}),
            thread(true, {frame("libc.so.6", "raise"), frame("kqterminal", "kq::a()"),
                          frame("kqterminal", std::nullopt), frame("libQt6Core.so.6", "exec"),
                          frame("kqterminal", "main")})}}}},
        {"system", kSystem}};
    const auto summary =
        CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_EQ((*summary)["crash"], "Crashed with SIGSEGV");
    // The libc and Qt frames go because only kqterminal was asked for, and the idle thread gives
    // nothing. Our frame without a symbol keeps its place, so the depth of our own calls still
    // shows.
    EXPECT_EQ((*summary)["backtrace"], (nlohmann::json{"kq::a()", "no symbol_name", "main"}));
    nlohmann::json system = kSystem;
    // uptime is the one system key that must not reach the summary; the others are compared as a
    // whole.
    system.erase("uptime");
    EXPECT_EQ((*summary)["system"], system);
}

TEST(CrashReportSummary, DiagnosisWithoutCrashedThreadHasNoBacktrace) {
    const nlohmann::json report = {
        {"crash", {{"diagnosis", "x"}, {"threads", {thread(false, {frame("kqterminal", "f")})}}}},
        {"system", kSystem}};
    const auto summary =
        CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->contains("crash"));
    EXPECT_TRUE(summary->contains("system"));
    // With a diagnosis but no crashed thread the key is absent altogether, not an empty array.
    EXPECT_FALSE(summary->contains("backtrace"));
}

TEST(CrashReportSummary, DropsHangsAndTheMenuFault) {
    EXPECT_FALSE(CrashReportSummary::summaryForReport(CrashMonitor::kKindHang, "{}", "kqterminal"));
    // The kind is a real crash, yet a report whose only frame is the ignored symbol yields no
    // summary.
    const nlohmann::json menu = {
        {"crash",
         {{"threads",
           {thread(false, {frame("AppKit", std::string(CrashReportSummary::kIgnoredMenuSymbol))})}}}}};
    EXPECT_FALSE(CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, menu.dump(), "kqterminal"));
}

TEST(CrashReportSummary, ReadsTheFirstElementOfAnArrayAndSurvivesGarbage) {
    // This report has neither a diagnosis nor a crashed thread. Its frames then come through
    // whatever their image: x and y both count, though kqterminal was asked for.
    const nlohmann::json report = nlohmann::json::array(
        {{{"crash", {{"threads", {thread(false, {frame("x", "f"), frame("y", std::nullopt)})}}}}}});
    const auto summary =
        CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, report.dump(), "kqterminal");
    ASSERT_TRUE(summary);
    EXPECT_EQ((*summary)["backtrace"], (nlohmann::json{"f", "no symbol_name"}));
    const auto garbage =
        CrashReportSummary::summaryForReport(CrashMonitor::kKindCrash, "not json", "kqterminal");
    ASSERT_TRUE(garbage);
    // Text that does not parse still gives a summary, so a broken report is not confused with a
    // dropped one.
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
    // Either part being empty gives an empty address, never a half-built one.
    EXPECT_EQ(CrashReportSummary::webhookAddress("", "ab12"), "");
    EXPECT_EQ(CrashReportSummary::webhookAddress("hooks.example", ""), "");
}

}  // namespace
}  // namespace kq::test
