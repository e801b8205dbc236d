/*
 * Creates, copies, names and archives server site records. The display name is chosen at each call
 * from the current interface language, while the archive holds all three stored names, so a
 * language change needs no new record. The speed-test result stays out of copies and archives.
 */
#include "foundation/ServerHost.h"

#include "foundation/AppSetting.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

std::shared_ptr<ServerHost> ServerHost::serverWithHost(std::string host, uint16_t port) {
    auto server = std::make_shared<ServerHost>();
    server->m_host = std::move(host);
    server->m_port = port;
    return server;
}

std::shared_ptr<ServerHost> ServerHost::copy() const {
    // The copy constructor also copies the shared pointer to the speed-test result, so it has to
    // be dropped afterwards.
    auto other = std::make_shared<ServerHost>(*this);
    other->m_speedInfo.reset();
    return other;
}

// Returns by value because the source member depends on the language. An empty translation falls
// through to the stored simplified name.
std::string ServerHost::serverName() const {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    if (lang == AppSetting::kLangTraditionalChinese && !m_cht_name.empty()) {
        return m_cht_name;
    }
    if (lang == AppSetting::kLangEnglish && !m_en_name.empty()) {
        return m_en_name;
    }
    return m_serverName;
}

// Only the outer parts remain: "a.b.c.d" becomes "a.***.d". The mask has a fixed width, so "a.b"
// becomes "a.***.b" and the number of hidden parts does not show.
std::string ServerHost::maskedHost(std::string_view host) {
    const size_t firstDot = host.find('.');
    const size_t lastDot = host.rfind('.');
    const std::string_view first = host.substr(0, firstDot);
    const std::string_view last = lastDot == std::string_view::npos ? host : host.substr(lastDot + 1);
    return fmt::format("{}.***.{}", first, last);
}

std::string ServerHost::description() const {
    return fmt::format("{}({}:{})", serverName(), maskedHost(m_host), m_port);
}

void ServerHost::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(m_key, "key");
    coder.encodeString(m_host, "host");
    coder.encodeInt32(m_port, "port");
    // Takes the member rather than serverName(), which could return a translation and save it over
    // the simplified name.
    coder.encodeString(m_serverName, "serverName");
    coder.encodeString(m_cht_name, "cht_name");
    coder.encodeString(m_en_name, "en_name");
    coder.encodeString(m_historyHost, "historyHost");
    coder.encodeInt32(m_historyPort, "historyPort");
    coder.encodeString(m_historyServerName, "historyServerName");
    coder.encodeBool(m_isReal, "isReal");
    coder.encodeBool(m_isLevel1, "isLevel1");
}

bool ServerHost::initWithCoder(const KeyedUnarchiver& coder) {
    m_key = coder.decodeString("key").value_or("");
    m_host = coder.decodeString("host").value_or("");
    m_port = coder.decodeInt32("port");
    m_serverName = coder.decodeString("serverName").value_or("");
    m_cht_name = coder.decodeString("cht_name").value_or("");
    m_en_name = coder.decodeString("en_name").value_or("");
    m_historyHost = coder.decodeString("historyHost").value_or("");
    m_historyPort = coder.decodeInt32("historyPort");
    m_historyServerName = coder.decodeString("historyServerName").value_or("");
    m_isReal = coder.decodeBool("isReal");
    m_isLevel1 = coder.decodeBool("isLevel1");
    // The object may have been in use before decoding, and an old result would then be credited to
    // the newly loaded site.
    m_speedInfo.reset();
    return true;
}

}  // namespace kq
