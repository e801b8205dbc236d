#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyedCoding.h"

namespace kq {

// The market-data transport's speed-test reply. The record only holds it for the transport, which is above
// the foundation, so it stays a declaration here.
class VEZTestSpeed2Response;

// One server site: where its quotes and its history (bar data) come from, its name in each interface
// language, what kind of site it is, and how it did in the last speed test. Every connection of the
// system is made to one. Records are archived with the settings that hold them; the speed-test result is
// neither archived nor copied, as it belongs to the current run.
//
// A plain record: whoever shares one between threads guards it. Two records name the same site when
// their `key`s are equal; there is no other equality.
class ServerHost : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "ServerHost";

    ServerHost() = default;
    // Only host and port set.
    static std::shared_ptr<ServerHost> serverWithHost(std::string host, uint16_t port);

    // A new record with every field but the speed-test result.
    std::shared_ptr<ServerHost> copy() const;

    // "name(first.***.last:port)": the localised name, the host with all but its first and last
    // dot-separated parts masked (so logs never carry a whole address), the port.
    std::string description() const;
    // `host` masked as description() writes it.
    static std::string maskedHost(std::string_view host);

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    const std::string& key() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    const std::string& host() const { return m_host; }
    void setHost(std::string host) { m_host = std::move(host); }
    int32_t port() const { return m_port; }
    void setPort(int32_t port) { m_port = port; }
    // The name in the interface language (AppSetting's `lang`): traditional Chinese (2) or English (3)
    // when that name is not empty, else the simplified Chinese name.
    std::string serverName() const;
    // The simplified Chinese name as stored.
    const std::string& rawServerName() const { return m_serverName; }
    void setServerName(std::string name) { m_serverName = std::move(name); }
    const std::string& cht_name() const { return m_cht_name; }
    void setCht_name(std::string name) { m_cht_name = std::move(name); }
    const std::string& en_name() const { return m_en_name; }
    void setEn_name(std::string name) { m_en_name = std::move(name); }
    const std::string& historyHost() const { return m_historyHost; }
    void setHistoryHost(std::string host) { m_historyHost = std::move(host); }
    int32_t historyPort() const { return m_historyPort; }
    void setHistoryPort(int32_t port) { m_historyPort = port; }
    const std::string& historyServerName() const { return m_historyServerName; }
    void setHistoryServerName(std::string name) { m_historyServerName = std::move(name); }
    bool isReal() const { return m_isReal; }
    void setReal(bool real) { m_isReal = real; }
    bool isLevel1() const { return m_isLevel1; }
    void setLevel1(bool level1) { m_isLevel1 = level1; }
    const std::shared_ptr<VEZTestSpeed2Response>& speedInfo() const { return m_speedInfo; }
    void setSpeedInfo(std::shared_ptr<VEZTestSpeed2Response> info) { m_speedInfo = std::move(info); }

private:
    std::string m_key;
    std::string m_host;
    int32_t m_port = 0;
    std::string m_serverName;
    std::string m_cht_name;
    std::string m_en_name;
    std::string m_historyHost;
    int32_t m_historyPort = 0;
    std::string m_historyServerName;
    bool m_isReal = false;
    bool m_isLevel1 = false;
    std::shared_ptr<VEZTestSpeed2Response> m_speedInfo;
};

}  // namespace kq
