#include "app/HttpApiSettings.h"

#include "app/ConfigLogic.h"
#include "app/KQDailyStatistics.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "foundation/INIParser.h"
#include "foundation/KQAppConfigReader.h"
#include "http/ResponseServersDomain.h"
#include "net/KQSecurityContext.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <system_error>

namespace kq {

std::filesystem::path HttpApiSettings::defaultPath() {
    return StandardPaths::configDirectory() / StandardPaths::applicationId() / kFileName;
}

HttpApiSettings HttpApiSettings::read(const std::filesystem::path& path) {
    HttpApiSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return settings;
    }
    INIParser parser;
    if (parser.parse(path.string()) != INIParser::kStatusOK) {
        KQ_LOG_WARN("the settings file {} is not readable", path.string());
        return settings;
    }
    settings.host = parser.get("host", "api").value_or(std::string());
    settings.caFile = parser.get("caFile", "api").value_or(std::string());
    settings.offeredAccount = parser.get("offeredAccount", "login").value_or(std::string());
    settings.gamesSite = parser.get("gamesSite", "login").value_or(std::string());
    settings.loginOrg = parser.get("org", "login").value_or(std::string());
    settings.configHost = parser.get("host", "config").value_or(std::string());
    settings.tradeModulus = parser.get("modulus", "trade").value_or(std::string());
    settings.tradeExponent = parser.get("exponent", "trade").value_or(std::string());
    settings.calculatorSite = parser.get("calculator", "ipo").value_or(std::string());
    settings.competitionPicture = parser.get("competitionPicture", "activities").value_or(std::string());
    return settings;
}

void HttpApiSettings::apply() const {
    if (!host.empty()) {
        ResponseServersDomain::Hosts hosts = ResponseServersDomain::hosts();
        hosts.mainApiHost = host;
        hosts.mainApiTestHost = host;
        // The stock news and their H5 articles are served there too, over https.
        hosts.stockNewsBase = "https://" + host;
        hosts.h5Base = hosts.stockNewsBase;
        // The F10 family's fallback is plain HTTP outside the test environment; this server speaks HTTPS.
        hosts.f10Host = host;
        ResponseServersDomain::setHosts(std::move(hosts));
        // The same server answers the broker notifications and the statistics page.
        ConfigLogic::setCloudApiHosts(host, host);
        KQDailyStatistics::setHosts(host, host);
        KQ_LOG_INFO("HTTP API at {} (from the settings)", host);
    }
    if (!configHost.empty()) {
        KQAppConfigReader::setConfigServerHostOfRun(configHost);
        KQ_LOG_INFO("configuration server at {} (from the settings)", configHost);
    }
    if (!caFile.empty()) {
        HttpClient::setCaFile(caFile);
    }
    if (!tradeModulus.empty()) {
        KQSecurityContext::Settings keys = KQSecurityContext::defaultSettings();
        keys.modulusHex = tradeModulus;
        if (!tradeExponent.empty()) {
            keys.exponentHex = tradeExponent;
        }
        KQSecurityContext::setDefaultSettings(std::move(keys));
    }
    if (!competitionPicture.empty()) {
        KQCompetitionViewController::setPictureAddress(competitionPicture);
    }
}

}  // namespace kq
