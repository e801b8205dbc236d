#include "features/crashreport/core/CrashReportSummary.h"

#include "platform/CrashMonitor.h"

#include <array>

namespace kq {

namespace {

const nlohmann::json kNothing = nlohmann::json::array();

constexpr std::array<std::string_view, 5> kSystemKeys{"system_version", "machine",
                                                      "CFBundleShortVersionString", "build_type", "memory"};

const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json* framesOf(const nlohmann::json& thread) {
    const nlohmann::json* backtrace = member(thread, "backtrace");
    const nlohmann::json* contents = backtrace ? member(*backtrace, "contents") : nullptr;
    return contents && contents->is_array() ? contents : nullptr;
}

std::string symbolOf(const nlohmann::json& frame) {
    const nlohmann::json* symbol = member(frame, "symbol_name");
    return symbol && symbol->is_string() ? symbol->get<std::string>()
                                         : std::string(CrashReportSummary::kNoSymbol);
}

}  // namespace

std::optional<nlohmann::json> CrashReportSummary::summaryForReport(int kind, std::string_view data,
                                                                   std::string_view executableName) {
    if (kind == CrashMonitor::kKindHang) {
        return std::nullopt;
    }
    nlohmann::json report = nlohmann::json::parse(data, nullptr, false);
    if (report.is_array()) {
        report = report.empty() ? nlohmann::json() : report.front();
    }
    nlohmann::json summary = nlohmann::json::object();
    const nlohmann::json* crash = member(report, "crash");
    const nlohmann::json* diagnosis = crash ? member(*crash, "diagnosis") : nullptr;
    const nlohmann::json* threads = crash ? member(*crash, "threads") : nullptr;
    if (threads && !threads->is_array()) {
        threads = nullptr;
    }
    if (diagnosis && diagnosis->is_string() && !diagnosis->get<std::string>().empty()) {
        summary["crash"] = *diagnosis;
        const nlohmann::json* crashed = nullptr;
        for (const auto& thread : threads ? *threads : kNothing) {
            const nlohmann::json* flag = member(thread, "crashed");
            if (flag && flag->is_boolean() && flag->get<bool>()) {
                crashed = &thread;
                break;
            }
        }
        const nlohmann::json* frames = crashed ? framesOf(*crashed) : nullptr;
        nlohmann::json symbols = nlohmann::json::array();
        for (const auto& frame : frames ? *frames : kNothing) {
            const nlohmann::json* image = member(frame, "object_name");
            if (image && image->is_string() && image->get<std::string>() == executableName) {
                symbols.push_back(symbolOf(frame));
            }
        }
        if (!symbols.empty()) {
            summary["backtrace"] = symbols;
        }
    } else {
        nlohmann::json symbols = nlohmann::json::array();
        const nlohmann::json* frames = threads && !threads->empty() ? framesOf(threads->front()) : nullptr;
        for (const auto& frame : frames ? *frames : kNothing) {
            const std::string symbol = symbolOf(frame);
            if (symbol == kIgnoredMenuSymbol) {
                return std::nullopt;
            }
            symbols.push_back(symbol);
        }
        summary["backtrace"] = symbols;
    }
    if (const nlohmann::json* system = member(report, "system"); system && system->is_object()) {
        nlohmann::json facts = nlohmann::json::object();
        for (const std::string_view key : kSystemKeys) {
            if (const nlohmann::json* value = member(*system, key)) {
                facts[std::string(key)] = *value;
            }
        }
        summary["system"] = facts;
    }
    return summary;
}

std::string CrashReportSummary::messageText(std::string_view displayName, std::string_view org,
                                            std::string_view version, const nlohmann::json& summary) {
    std::string text;
    try {
        text = summary.dump(4);
    } catch (const nlohmann::json::exception&) {
        text = kUnreadableSummary;
    }
    std::string message;
    message.append(displayName).append("_").append(org).append("(").append(version).append(")\n");
    return message + text;
}

nlohmann::json CrashReportSummary::webhookMessage(const std::string& text, const std::string& mobile) {
    nlohmann::json mobiles = nlohmann::json::array();
    if (!mobile.empty()) {
        mobiles.push_back(mobile);
    }
    return {
        {"msgtype", "text"}, {"text", {{"content", text}}}, {"at", {{"atMobiles", mobiles}, {"isAtAll", 0}}}};
}

std::string CrashReportSummary::webhookAddress(std::string_view host, std::string_view token) {
    if (host.empty() || token.empty()) {
        return {};
    }
    std::string address = "https://";
    address.append(host).append(kWebhookPath).append(token);
    return address;
}

}  // namespace kq
