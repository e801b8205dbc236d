#pragma once

#include "foundation/KQReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class INIParser;
class ServerHost;

// One read of a broker's "TradeMode.ini" (GB 18030, in the organisation's folder): its trade servers, help
// and web paths, a few broker settings, the update notice and the version counter of the broker's security
// master. The login views read the simulated-trading organisation's sites from it, and one broker edition
// its security-master counter.
//
// A reader is made for one read; a failed read leaves it as it was. Nothing is cached between readers.
class KQTradeModeReader : public KQReader {
public:
    using Servers = std::vector<std::shared_ptr<ServerHost>>;

    static constexpr std::string_view kFileName = "TradeMode.ini";

    KQTradeModeReader();
    ~KQTradeModeReader() override;

    // Reads `folder`/`org`/TradeMode.ini. NO when the organisation is no plain name, or the file is missing
    // or does not parse.
    bool readFileWithOrg(const std::string& org, const std::string& folder);
    // The same in the application's bin folder.
    bool readFileWithOrg(const std::string& org);

    // Sections "CMS_Server_1", "CMS_Server_2", ... up to the first whose "Key" is missing or empty. A port
    // outside 0..65535 leaves its server out (logged): as a 16-bit number it would name another port.
    const Servers& CMS_Servers() const { return m_CMS_Servers; }
    const std::string& PATH() const { return m_PATH; }
    const std::string& PATHBIG5() const { return m_PATHBIG5; }
    float Version() const { return m_Version; }
    int32_t Step() const { return m_Step; }
    const std::string& WebName() const { return m_WebName; }
    const std::string& PathWeb() const { return m_PathWeb; }
    const std::string& PathWebBig5() const { return m_PathWebBig5; }
    const std::string& Declare() const { return m_Declare; }
    const std::string& DeclareBig5() const { return m_DeclareBig5; }
    const std::string& Privacy() const { return m_Privacy; }
    const std::string& PrivacyBig5() const { return m_PrivacyBig5; }
    const std::string& CurrMarketName() const { return m_CurrMarketName; }
    const std::string& CodeList() const { return m_CodeList; }
    double WaitOverTime() const { return m_WaitOverTime; }
    double WaitTime() const { return m_WaitTime; }
    int32_t Default() const { return m_Default; }
    bool EnableMarketTrade() const { return m_EnableMarketTrade; }
    bool EnableMarket() const { return m_EnableMarket; }
    bool EnableTrade() const { return m_EnableTrade; }
    const std::string& updateVersion() const { return m_updateVersion; }
    // "text#fu" forces the update and shows "text".
    const std::string& Title() const { return m_Title; }
    const std::string& Content() const { return m_Content; }
    int32_t status() const { return m_status; }
    const std::string& updateUrl() const { return m_updateUrl; }
    // Version counter of the broker's "stock_master.csv".
    int32_t times() const { return m_times; }

private:
    void readServers(const INIParser& parser);

    Servers m_CMS_Servers;
    std::string m_PATH;
    std::string m_PATHBIG5;
    float m_Version = 0;
    int32_t m_Step = 0;
    std::string m_WebName;
    std::string m_PathWeb;
    std::string m_PathWebBig5;
    std::string m_Declare;
    std::string m_DeclareBig5;
    std::string m_Privacy;
    std::string m_PrivacyBig5;
    std::string m_CurrMarketName;
    std::string m_CodeList;
    double m_WaitOverTime = 0;
    double m_WaitTime = 0;
    int32_t m_Default = 0;
    bool m_EnableMarketTrade = false;
    bool m_EnableMarket = false;
    bool m_EnableTrade = false;
    std::string m_updateVersion;
    std::string m_Title;
    std::string m_Content;
    int32_t m_status = 0;
    std::string m_updateUrl;
    int32_t m_times = 0;
};

}  // namespace kq
