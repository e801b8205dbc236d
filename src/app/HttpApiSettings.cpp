/*
 * Reads an INI settings file into a plain value and hands its entries to the components they
 * override. Reading changes nothing outside the returned object; the three apply methods do that,
 * the edition and the links each through a method of their own and the rest through apply(). An
 * empty entry means "not set" throughout, so an absent file or key leaves the component concerned
 * as it was.
 */
#include "app/HttpApiSettings.h"

#include "app/AppDelegate.h"
#include "app/ConfigLogic.h"
#include "app/core/KQDailyStatistics.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "features/trade/core/TradeWindowSession.h"
#include "foundation/AppSetting.h"
#include "foundation/INIParser.h"
#include "foundation/INISection.h"
#include "foundation/KQAppConfigReader.h"
#include "http/ResponseServersDomain.h"
#include "net/KQSecurityContext.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"
#include "platform/UserDefaults.h"
#include "trade/brokers/TraderTools.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <system_error>

namespace kq {

namespace {

// An absent section gives an empty map, and a pair with an empty code or address is skipped, so
// the result holds only usable entries.
std::map<std::string, std::string> addressesOfSection(const INIParser& parser, std::string_view name) {
    std::map<std::string, std::string> addresses;
    if (const auto section = parser.getSection(name)) {
        for (const auto& [org, address] : section->assignments()) {
            if (!org.empty() && !address.empty()) {
                addresses[org] = address;
            }
        }
    }
    return addresses;
}

// An organisation code names folders and configuration keys: letters, digits and underscores only.
bool isOrganisationCode(const std::string& text) {
    // From 1 to 32 characters: "KTH_1" passes, while "a/b" and ".." fail and so cannot change a
    // path built from the code. The test takes unsigned characters because isalnum is undefined
    // for negative values.
    constexpr size_t kMaxOrgLength = 32;
    return !text.empty() && text.size() <= kMaxOrgLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// Only composes the path; the file and its folders need not exist.
std::filesystem::path HttpApiSettings::defaultPath() {
    return StandardPaths::configDirectory() / StandardPaths::applicationId() / kFileName;
}

// Never reports failure to the caller: an absent file gives the defaults silently, an unreadable
// one gives them with a warning.
HttpApiSettings HttpApiSettings::read(const std::filesystem::path& path) {
    HttpApiSettings settings;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return settings;
    }
    INIParser parser;
    if (parser.parse(path.string()) != INIParser::kStatusOK) {
        KQ_LOG_WARN("the settings file {} is not readable", path.string());
        return settings;
    }
    // The key comes first and the section second: this is "host" under [api], distinct from the
    // "host" keys of [config] and [simulated] below.
    settings.host = parser.get("host", "api").value_or(std::string());
    settings.plainHost = parser.get("plainHost", "api").value_or(std::string());
    settings.caFile = parser.get("caFile", "api").value_or(std::string());
    settings.offeredAccount = parser.get("offeredAccount", "login").value_or(std::string());
    settings.gamesSite = parser.get("gamesSite", "login").value_or(std::string());
    settings.loginOrg = parser.get("org", "login").value_or(std::string());
    // A code such as "KTH-1" fails on its hyphen: editionOrg keeps its default, and the warning
    // tells it apart from an edition that was not given.
    if (std::string edition = parser.get("org", "edition").value_or(std::string());
        isOrganisationCode(edition)) {
        settings.editionOrg = std::move(edition);
    } else if (!edition.empty()) {
        KQ_LOG_WARN("the edition \"{}\" of {} is no organisation code: the build's edition stands", edition,
                    path.string());
    }
    settings.configHost = parser.get("host", "config").value_or(std::string());
    settings.tradeModulus = parser.get("modulus", "trade").value_or(std::string());
    settings.tradeExponent = parser.get("exponent", "trade").value_or(std::string());
    settings.calculatorSite = parser.get("calculator", "ipo").value_or(std::string());
    settings.simulatedHost = parser.get("host", "simulated").value_or(std::string());
    settings.simulatedPassword = parser.get("password", "simulated").value_or(std::string());
    const std::string port = parser.get("port", "simulated").value_or(std::string());
    int32_t value = 0;
    // The end pointer shows whether the whole text was a number: "8080x" stops at the x and is
    // refused, as is "70000" for its range. A number too large for 32 bits comes back as a
    // failure.
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (!port.empty() &&
        (failure != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535)) {
        KQ_LOG_WARN("the simulated-trading port \"{}\" of {} is not a port", port, path.string());
    } else {
        // Also reached without a port in the file: the value is then still 0, which apply() takes
        // as no port.
        settings.simulatedPort = value;
    }
    settings.competitionPicture = parser.get("competitionPicture", "activities").value_or(std::string());
    settings.level2PaymentHost = parser.get("paymentHost", "level2").value_or(std::string());
    settings.level2PageKey = parser.get("pageKey", "level2").value_or(std::string());
    settings.tradeModeAddresses = addressesOfSection(parser, "tradeMode");
    settings.stockMasterAddresses = addressesOfSection(parser, "stockMaster");
    // The file's keys are read upper-cased: the links a run may name, by their own names.
    for (const std::string_view key : kRunLinks) {
        // Only the names in kRunLinks are looked up, so other keys of the section are ignored.
        // Each link is stored under the list's spelling of its name.
        if (auto value = parser.get(key, "links"); value && !value->empty()) {
            settings.links.emplace(std::string(key), std::move(*value));
        }
    }
    return settings;
}

// Only a code that passed the check in read() gets here from a file.
void HttpApiSettings::applyEdition() const {
    if (!editionOrg.empty()) {
        KQAppConfigReader::setEditionOfRun(editionOrg);
        KQ_LOG_INFO("the edition of broker {} (from the settings)", editionOrg);
    }
}

// Hands over all links in one call, and makes no call when the file gave none.
void HttpApiSettings::applyLinks() const {
    if (!links.empty()) {
        AppDelegate::setLinksOfRun(links);
        KQ_LOG_INFO("{} links of the run (from the settings)", links.size());
    }
}

// Each block stands alone and acts only when its own setting is present, so a file may override a
// single server and leave the others.
void HttpApiSettings::apply() const {
    if (!host.empty()) {
        // Starts from the current hosts and replaces some of them, because setHosts() takes the
        // whole set; fields not named here keep their values.
        ResponseServersDomain::Hosts hosts = ResponseServersDomain::hosts();
        hosts.mainApiHost = host;
        hosts.mainApiTestHost = host;
        hosts.mainApiPlainHost = plainHost;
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
    // One map is enough to trigger the call, and both are passed, so the other may be empty.
    if (!tradeModeAddresses.empty() || !stockMasterAddresses.empty()) {
        KQAppConfigReader::setAddressesOfRun(tradeModeAddresses, stockMasterAddresses);
        KQ_LOG_INFO("trade-mode and stock-master addresses of {} and {} organisations (from the settings)",
                    tradeModeAddresses.size(), stockMasterAddresses.size());
    }
    if (!caFile.empty()) {
        HttpClient::setCaFile(caFile);
    }
    if (!tradeModulus.empty()) {
        // The modulus decides: without it an exponent in the file has no effect, and with it alone
        // the exponent of the current default settings is kept.
        KQSecurityContext::Settings keys = KQSecurityContext::defaultSettings();
        keys.modulusHex = tradeModulus;
        if (!tradeExponent.empty()) {
            keys.exponentHex = tradeExponent;
        }
        KQSecurityContext::setDefaultSettings(std::move(keys));
    }
    // Host or port alone is enough; the one not given is passed on as an empty text or 0.
    if (!simulatedHost.empty() || simulatedPort > 0) {
        TraderTools::setSimulatedTradeServer(simulatedHost, simulatedPort);
        KQ_LOG_INFO("simulated trading at {}:{} (from the settings)", simulatedHost, simulatedPort);
    }
    // The simulated-trading password is a setting of the trade window; the run's server names its own.
    if (!simulatedPassword.empty()) {
        // Written to the user defaults under the trade window's own key, and only when the file
        // gives one, so a stored password is not overwritten with an empty one.
        AppSetting::userDefaults().setString(simulatedPassword, TradeWindowSession::kSimulatedPasswordKey);
    }
    if (!competitionPicture.empty()) {
        KQCompetitionViewController::setPictureAddress(competitionPicture);
    }
    // The page needs both its host and its key; either one alone changes nothing. The log line
    // names the host and leaves the key out.
    if (!level2PaymentHost.empty() && !level2PageKey.empty()) {
        AppDelegate::setLevel2PageOfRun(level2PaymentHost, level2PageKey);
        KQ_LOG_INFO("level-2 purchase page at {} (from the settings)", level2PaymentHost);
    }
}

}  // namespace kq
