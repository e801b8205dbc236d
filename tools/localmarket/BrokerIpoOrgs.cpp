#include "localmarket/BrokerIpoOrgs.h"

#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerIpoPages.h"
#include "localmarket/JqwPhoneDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"

#include <algorithm>
#include <array>

namespace kq::localmarket {

namespace {

using Element = peers::TradeXmlElement;

std::string ipoOrgName(std::string_view org) {
    return "本地演示券商（" + std::string(org) + "）";
}

// "yyyy-MM-dd" as "yyyy/MM/dd", the way this broker's period dates are written.
std::string slashed(std::string text) {
    std::replace(text.begin(), text.end(), '-', '/');
    return text;
}

// "yyyy-MM-dd HH:mm:ss" as WUE writes its times, "yyyy/MM/dd  HH:mm:ss" (two blanks).
std::string wueTime(const std::string& text) {
    std::string written = slashed(text);
    const auto blank = written.find(' ');
    if (blank != std::string::npos) written.insert(blank, " ");
    return written;
}

void replaceTiers(Element& row, const std::string& list,
                  std::initializer_list<std::vector<std::pair<std::string, std::string>>> tiers) {
    std::erase_if(row.children, [&](const Element& child) { return child.name == list; });
    Element replaced{list};
    for (const auto& tier : tiers)
        replaced.add(Element{"row", tier});
    row.add(std::move(replaced));
}

}  // namespace

int BrokerIpoOrgs::applyViewType(std::string_view org, const BrokerSettings& settings) {
    return org == settings.org ? 0 : 1;
}

nlohmann::json BrokerIpoOrgs::supportedBrokers(const BrokerSettings& settings) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& ipo : settings.otherIpoOrgs()) {
        const std::string name = ipoOrgName(ipo.org);
        list.push_back(
            {{"org", ipo.org}, {"centerCode", "KQI" + ipo.org}, {"cn_name", name}, {"cht_name", name}});
    }
    return list;
}

nlohmann::json BrokerIpoOrgs::directoryRows(const BrokerSettings& settings) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& ipo : settings.otherIpoOrgs()) {
        const std::string name = ipoOrgName(ipo.org);
        list.push_back({{"ceref", "KQI" + ipo.org},
                        {"Name", "Local Demo Broker (" + ipo.org + ")"},
                        {"Name_CHS", name},
                        {"Name_CHT", name},
                        {"NamePinYin", "bendi yanshi quanshang " + ipo.org},
                        {"NameLetter", "BDYSQS" + ipo.org},
                        {"NameStartLetter", "B"},
                        {"Ratype", 1}});
    }
    return list;
}

void BrokerIpoOrgs::addRoutes(peers::HttpTestServer& server, const BrokerDesk& desk) {
    for (const auto& ipo : desk.settings().otherIpoOrgs()) {
        server.route("GET", JqwPhoneDesk::tradeConfigPath(desk.settings(), ipo.org),
                     [&desk, &server, org = ipo.org](const peers::HttpTestServer::Request&) {
                         nlohmann::json config = desk.tradeConfig();
                         config["data"]["EIPOInfo"] =
                             BrokerIpoPages::eipoInfo(server.baseUrl(), applyViewType(org, desk.settings()));
                         return peers::HttpApiPeer::json(config.dump());
                     });
    }
}

void BrokerIpoOrgs::adaptOfferRow(std::string_view org, size_t offer, const std::string& pagesBase,
                                  Element& row) {
    const bool financed = row.attribute("loan_percentage").value_or("0") != "0";
    if (org == "WUE") {
        // One offer under each overflow rule, the first two counting the collateral value as funds; the one
        // past its cut-off, which the terminal leaves out, under the last rule.
        constexpr std::array<const char*, 5> kOverflow{"0", "1", "2", "0", "3"};
        row.set("allow_overflow", kOverflow[offer % kOverflow.size()]);
        row.set("include_marginvalue", offer < 2 ? "1" : "0");
        // WUE's back office sends the price to show under this spelling.
        row.set("higest_price", row.attribute("offer_price").value_or(""));
        row.set("datebegins_sf", slashed(row.attribute("datebegins_sf").value_or("")));
        row.set("dateends_sf", slashed(row.attribute("dateends_sf").value_or("")));
        // WUE lists only the offers whose online cut-off is still ahead of its current time.
        row.set("internet_cutofftime", wueTime(row.attribute("internet_cutofftime").value_or("")));
        row.set("current_time", wueTime(row.attribute("current_time").value_or("")));
    } else if (org == "ZQK") {
        row.set("margin_rate_min", financed ? "12.8" : "");
        row.set("financing_type", financed ? "1" : "F");
        row.set("number_of_interest_days", "7");
    } else if (org == "XKQ") {
        // A yearly rate in percent, over the offer's own day count.
        row.set("loan_interest", financed ? "3.5" : "0");
        row.set("loan_day", "8");
    } else if (org == "ZVQ") {
        // The first offer lists its ratios; the others leave the form to step down from the maximum.
        row.set("other_loan_ratio", offer == 0 ? "30,50,70" : "");
        row.set("url", pagesBase.empty() ? "" : pagesBase + std::string(BrokerIpoPages::kProspectusPath));
        row.set("other_url", pagesBase.empty() ? "" : pagesBase + std::string(BrokerIpoPages::kNotesPath));
        if (offer == 2) {
            // Links the terminal must not open, to try its refusal by hand.
            row.set("url", "file:///etc/passwd");
            row.set("other_url", "javascript:alert(1)");
        }
    }
}

void BrokerIpoOrgs::adaptDetail(std::string_view org, Element& row) {
    if (org == "ZQK") {
        // Ranges of the loan with the highest reference rate of each, or a flat fee, in the back office's
        // words (the terminal shows them in its own).
        replaceTiers(
            row, "loan_info_by_amount",
            {{{"loan_amount", "0 - 100,000"}, {"loan_amount_ex", ""}, {"loan_interest", "Rate 3.8%"}},
             {{"loan_amount", "100,000.01 - 1,000,000"},
              {"loan_amount_ex", ""},
              {"loan_interest", "Rate 3.5%"}},
             {{"loan_amount", "1,000,000.01 - 5,000,000"},
              {"loan_amount_ex", ""},
              {"loan_interest", "FLAT AMOUNT 100"}}});
    } else if (org == "WUE") {
        // Bands of the financing ratio as fractions, each with its yearly rate as a fraction.
        replaceTiers(
            row, "loan_info_by_percentage",
            {{{"loan_interest", "0.038"}, {"deposit_rate_begin", "0"}, {"deposit_rate_end", "0.5"}},
             {{"loan_interest", "0.035"}, {"deposit_rate_begin", "0.5"}, {"deposit_rate_end", "1.0"}}});
    }
}

}  // namespace kq::localmarket
