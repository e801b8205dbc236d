#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Turns a crash monitor's report into the short message the developers receive: the diagnosis, the frames
// of our own executable and a few facts of the system, headed by the application, organisation and version.
class CrashReportSummary {
public:
    static constexpr std::string_view kNoSymbol = "no symbol_name";
    static constexpr std::string_view kUnreadableSummary = "crashed but not catch error message";
    // A report without diagnosis whose first thread shows this frame is a known menu fault, not ours.
    static constexpr std::string_view kIgnoredMenuSymbol =
        "-[NSMenu popUpMenuPositioningItem:atLocation:inView:appearance:]";
    static constexpr std::string_view kWebhookPath = "/robot/send?access_token=";

    // The summary of report `data` (a JSON document, or an array whose first element is one); nothing when
    // the report is to be dropped (a hang, or the ignored menu fault). `executableName` picks our frames.
    static std::optional<nlohmann::json> summaryForReport(int kind, std::string_view data,
                                                          std::string_view executableName);
    // "<display name>_<org>(<version>)\n<pretty summary>".
    static std::string messageText(std::string_view displayName, std::string_view org,
                                   std::string_view version, const nlohmann::json& summary);
    // The chat-robot message: the text, and one mobile number to mention when there is one.
    static nlohmann::json webhookMessage(const std::string& text, const std::string& mobile);
    // "https://<host>/robot/send?access_token=<token>"; empty when either is missing, so nothing is posted.
    static std::string webhookAddress(std::string_view host, std::string_view token);
};

}  // namespace kq
