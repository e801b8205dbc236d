/*
 * Loads one organisation's TradeMode.ini into the reader's fields. Both public reads end in the
 * two-argument one, which checks the organisation name, the file and the parse in that order, and
 * assigns fields only once all three have passed. The numbered server sections are gathered first,
 * then the single values, through small helpers that settle what a missing key or an oversized
 * number becomes.
 */
#include "foundation/KQTradeModeReader.h"

#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/JQWConfigValue.h"
#include "foundation/ServerHost.h"
#include "platform/Log.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace kq {

namespace {

constexpr int32_t kHighestTradeModePort = 65535;

// A missing key and an empty value both come back as an empty string, so callers cannot tell them
// apart.
std::string textOf(const INIParser& parser, std::string_view key, std::string_view section) {
    return parser.get(key, section).value_or(std::string());
}

double realOf(const INIParser& parser, std::string_view key, std::string_view section) {
    return JQWConfigValue::leadingReal(parser.get(key, section).value_or(std::string()));
}

// The flags keep the integer's low byte, as the file's other readers do.
bool flagOf(const INIParser& parser, std::string_view key, std::string_view section) {
    // With the low byte kept, 1, 257 and -1 read as true, while 0 and 256 read as false.
    return (static_cast<uint32_t>(parser.getInt(key, section)) & 0xFFu) != 0;
}

// Drops the fraction towards zero and clamps to the 32-bit range, because converting an
// out-of-range double to an integer is undefined: 3.9 gives 3, -3.9 gives -3 and 3e9 gives
// 2147483647.
int32_t truncatedOf(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

KQTradeModeReader::KQTradeModeReader() = default;
KQTradeModeReader::~KQTradeModeReader() = default;

bool KQTradeModeReader::readFileWithOrg(const std::string& org) {
    return readFileWithOrg(org, FileManager::binPath());
}

bool KQTradeModeReader::readFileWithOrg(const std::string& org, const std::string& folder) {
    // The organisation names a folder: a code with a path in it must not lead the read elsewhere.
    if (!isPlainFileName(org)) {
        return false;
    }
    const std::string path = (std::filesystem::path(folder) / org / std::string(kFileName)).string();
    if (!FileManager::isExsitInPath(path)) {
        return false;
    }
    INIParser parser;
    if (parser.parse(path) != INIParser::kStatusOK) {
        return false;
    }
    // From here on nothing returns early, and every field is assigned, so a key absent from this
    // file replaces an older value instead of leaving it in place.
    readServers(parser);
    m_PATH = textOf(parser, "PATH", "HELP");
    m_PATHBIG5 = textOf(parser, "PATHBIG5", "HELP");
    m_Version = static_cast<float>(realOf(parser, "Version", "OPTION"));
    m_Step = parser.getInt("Step", "PRICE_STEP");
    m_WebName = textOf(parser, "WebName", "WebPath");
    m_PathWeb = textOf(parser, "PathWeb", "WebPath");
    m_PathWebBig5 = textOf(parser, "PathWebBig5", "WebPath");
    m_Declare = textOf(parser, "Declare", "WebPath");
    m_DeclareBig5 = textOf(parser, "DeclareBig5", "WebPath");
    m_Privacy = textOf(parser, "Privacy", "WebPath");
    m_PrivacyBig5 = textOf(parser, "PrivacyBig5", "WebPath");
    m_CurrMarketName = textOf(parser, "CurrMarketName", "MarketName");
    m_CodeList = textOf(parser, "CodeList", "MarketAndCode");
    m_WaitOverTime = realOf(parser, "WaitOverTime", "WaitForWakeup");
    m_WaitTime = realOf(parser, "WaitTime", "WaitForWakeup");
    m_Default = parser.getInt("Default", "DefaultDeal");
    m_EnableMarketTrade = flagOf(parser, "EnableMarketTrade", "Market");
    m_EnableMarket = flagOf(parser, "EnableMarket", "Market");
    m_EnableTrade = flagOf(parser, "EnableTrade", "Market");
    // The same key name as the OPTION number above, but a different section, and kept as text.
    m_updateVersion = textOf(parser, "Version", "Update");
    m_Title = textOf(parser, "Title", "Update");
    m_Content = textOf(parser, "Content", "Update");
    m_status = parser.getInt("Status", "Update");
    m_updateUrl = textOf(parser, "Url", "Update");
    m_times = truncatedOf(realOf(parser, "times", "STOCK_MASTER"));
    return true;
}

void KQTradeModeReader::readServers(const INIParser& parser) {
    Servers servers;
    // Numbering must be unbroken: with sections 1, 2 and 4 the loop stops at 3 and never looks at
    // 4.
    for (int n = 1;; ++n) {
        const std::string section = "CMS_Server_" + std::to_string(n);
        const std::string key = textOf(parser, "Key", section);
        if (key.empty()) {
            break;
        }
        const int32_t port = parser.getInt("ServerPort", section);
        const std::string host = textOf(parser, "ServerIP", section);
        if (port < 0 || port > kHighestTradeModePort) {
            KQ_LOG_WARN("trade mode: server {} at {} left out, port {} out of range", n,
                        ServerHost::maskedHost(host), port);
            // Skips one server without ending the list: if section 2 has port 70000, sections 1
            // and 3 are still kept, in file order.
            continue;
        }
        auto server = std::make_shared<ServerHost>();
        server->setKey(key);
        server->setServerName(textOf(parser, "ServerName", section));
        server->setHost(host);
        server->setPort(port);
        servers.push_back(std::move(server));
    }
    // The list is built aside and replaces the old one whole, so servers from an earlier read are
    // never mixed in.
    m_CMS_Servers = std::move(servers);
}

}  // namespace kq
