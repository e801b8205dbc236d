#include "localmarket/IpoNewIssues.h"

#include "localmarket/BrokerBook.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/BrokerSettings.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityFigures.h"
#include "marketdata/reference/CGroupFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::SecurityUniverse;

nlohmann::json dataOf(const peers::HttpTestServer::Reply& reply) {
    const auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << reply.body;
    return parsed.is_object() ? parsed["data"] : nlohmann::json();
}

// The IPOs on offer and those waiting to list are listed nowhere yet: their codes are no listed security's,
// so no quote or day bar answers for them, and the IPO centre's list and briefs and the broker's IPO tab name
// the same securities under the same codes, names and prices.
TEST(IpoNewIssuesTest, OffersHaveCodesOfTheirOwnAndAgreeEverywhere) {
    SecurityUniverse universe = SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    localmarket::KeyFigureSecurities::addTo(universe);
    localmarket::FuturesDesk::addTo(universe, 20261231);
    localmarket::IpoDesk ipo;
    ipo.setUniverse(universe);
    peers::HttpTestServer::Request home;
    home.body = R"({"market":"mkt_hk"})";
    const auto lists = dataOf(ipo.home(home));
    std::map<std::string, nlohmann::json> unlisted;
    for (const char* stage : {"applystocks", "listingstocks"}) {
        ASSERT_TRUE(lists[stage].is_array()) << stage;
        for (const auto& row : lists[stage]) {
            const std::string code = row["code"];
            EXPECT_EQ(universe.find(code), nullptr) << code << " is a listed security's code";
            EXPECT_TRUE(unlisted.emplace(code, row).second) << code << " twice";
            peers::HttpTestServer::Request brief;
            brief.body = nlohmann::json{{"code", code}}.dump();
            const auto parsed = nlohmann::json::parse(ipo.brief(brief).body, nullptr, false);
            EXPECT_EQ(parsed["result"], 1) << code;
        }
    }
    EXPECT_EQ(unlisted.size(), localmarket::IpoDesk::kApplyCount + localmarket::IpoDesk::kListingCount);
    // The security master knows them, listing after today, so a search finds them.
    CGroupFile group;
    group.readData(localmarket::DataRootWriter::groupFile(universe, 20261231));
    for (const auto& [code, row] : unlisted) {
        const auto item = group.FindItem2(code);
        ASSERT_TRUE(item) << code;
        EXPECT_GT(item->listingDate(), 20261231) << code;
    }
    // The listed ones trade, so they are the universe's.
    for (const auto& row : lists["listedstocks"])
        EXPECT_NE(universe.find(row["code"].get<std::string>()), nullptr) << row["code"];

    localmarket::BrokerSettings settings;
    localmarket::BrokerBook book(universe, settings);
    localmarket::BrokerFundsDesk funds(book, settings);
    ASSERT_FALSE(funds.offers().empty());
    for (const auto& offer : funds.offers()) {
        const std::string code = "E" + offer.stockCode;
        const auto found = unlisted.find(code);
        ASSERT_NE(found, unlisted.end()) << code << " is on the IPO tab but not in the IPO centre's lists";
        EXPECT_EQ(found->second["name"], offer.security.nameHans) << code;
        // The top of the range where the list gives one, else the price the list fixes.
        const auto& row = found->second;
        if (row.contains("ipopricing")) {
            EXPECT_NEAR(std::stod(row["ipopricing"].get<std::string>()), offer.price / 10000.0, 1e-9) << code;
        } else if (row.contains("ipoprice") && row["ipoprice"].is_object()) {
            EXPECT_NEAR(row["ipoprice"]["ceiling"].get<double>(), offer.price / 10000.0, 1e-9) << code;
        }
    }
}

std::optional<double> figureOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    const auto& value = object[key];
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return std::atof(value.get<std::string>().c_str());
    return std::nullopt;
}

// The home list's row, the brief and the margin tab tell a listing's subscription multiple and the money it
// raises alike, and the money raised is the brief's offer shares at the price the list gives.
TEST(IpoNewIssuesTest, AListingsMultipleAndMoneyRaisedAreTheSameOnEveryPage) {
    SecurityUniverse universe = SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    localmarket::KeyFigureSecurities::addTo(universe);
    localmarket::IpoDesk ipo;
    ipo.setUniverse(universe);
    const localmarket::IpoMarginDesk margin(ipo);
    peers::HttpTestServer::Request home;
    home.body = R"({"market":"mkt_hk"})";
    const auto lists = dataOf(ipo.home(home));
    std::map<std::string, nlohmann::json> rows;
    for (const char* stage : {"applystocks", "listingstocks", "listedstocks"}) {
        for (const auto& row : lists[stage])
            rows[row["code"].get<std::string>()] = row;
    }
    size_t multiplesCompared = 0, amountsCompared = 0;
    for (const auto& listing : ipo.hongKong()) {
        SCOPED_TRACE(listing.code);
        ASSERT_TRUE(rows.contains(listing.code));
        const auto& row = rows[listing.code];
        peers::HttpTestServer::Request request;
        request.body = nlohmann::json{{"code", listing.code}}.dump();
        const auto brief = dataOf(ipo.brief(request))["issuanceinfo"];
        const auto book = dataOf(margin.margin(request));
        std::vector<double> multiples;
        for (const auto& told :
             {figureOf(row, "subscribed"), figureOf(brief, "subscribed"), figureOf(book, "subscribed")}) {
            if (told) multiples.push_back(*told);
        }
        for (const double multiple : multiples)
            EXPECT_NEAR(multiple, multiples.front(), 1e-9);
        if (multiples.size() > 1) ++multiplesCompared;

        const auto briefMoney = figureOf(brief, "raisemoney");  // "21.16亿": the number before its unit
        const auto bookMoney = figureOf(book, "raisemoney");
        EXPECT_EQ(briefMoney.has_value(), bookMoney.has_value());
        if (!briefMoney || !bookMoney) continue;
        EXPECT_NEAR(*briefMoney, *bookMoney, 0.005);
        const auto price = row.contains("ipopricing")
                               ? figureOf(row, "ipopricing")
                               : figureOf(row.value("ipoprice", nlohmann::json()), "ceiling");
        ASSERT_TRUE(price);
        std::string shares = brief["issuenumber"];
        std::erase(shares, ',');
        EXPECT_NEAR(std::atof(shares.c_str()) * *price / 1e8, *bookMoney, 0.005);
        ++amountsCompared;
    }
    EXPECT_GT(multiplesCompared, 0u);
    EXPECT_GT(amountsCompared, 0u);
}

// The entry fee the IPO list shows is what the broker's application form charges for one lot: the lot at the
// offer price (the top of the range before pricing) with brokerage 1%, levy 0.0027% and exchange fee
// 0.005%, to the cent.
TEST(IpoNewIssuesTest, TheListsEntryFeeIsTheFormsOneLot) {
    SecurityUniverse universe = SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    localmarket::KeyFigureSecurities::addTo(universe);
    localmarket::IpoDesk ipo;
    ipo.setUniverse(universe);
    peers::HttpTestServer::Request home;
    home.body = R"({"market":"mkt_hk"})";
    const auto lists = dataOf(ipo.home(home));
    std::map<std::string, nlohmann::json> rows;
    for (const char* stage : {"applystocks", "listingstocks"}) {
        for (const auto& row : lists[stage])
            rows[row["code"].get<std::string>()] = row;
    }
    size_t fees = 0;
    for (const auto& issue : localmarket::IpoNewIssues::of(universe)) {
        SCOPED_TRACE(issue.code);
        ASSERT_TRUE(rows.contains(issue.code));
        const auto& row = rows[issue.code];
        if (!row.contains("minimumcapital") || !row["minimumcapital"].is_number()) continue;
        const auto price = row.contains("ipopricing")
                               ? figureOf(row, "ipopricing")
                               : figureOf(row.value("ipoprice", nlohmann::json()), "ceiling");
        ASSERT_TRUE(price);
        const double shares = issue.lot * *price;
        const double fee = std::round(shares * (1 + 0.01 + 0.000027 + 0.00005) * 100) / 100;
        EXPECT_NEAR(row["minimumcapital"].get<double>(), fee, 1e-6);
        ++fees;
    }
    EXPECT_GE(fees, 1 + localmarket::IpoNewIssues::kListingCount);

    localmarket::BrokerSettings settings;
    localmarket::BrokerBook book(universe, settings);
    localmarket::BrokerFundsDesk funds(book, settings);
    size_t offers = 0;
    for (const auto& offer : funds.offers()) {
        const auto& row = rows["E" + offer.stockCode];
        if (!row.contains("minimumcapital") || !row["minimumcapital"].is_number()) continue;
        ASSERT_FALSE(offer.tiers.empty());
        EXPECT_EQ(offer.tiers.front().first, offer.lot);
        EXPECT_NEAR(row["minimumcapital"].get<double>(), offer.tiers.front().second / 10000.0, 1e-9)
            << offer.stockCode;
        ++offers;
    }
    EXPECT_GE(offers, 2u);
}

// A brief tells its listing's own lot, industry, market value and price/earnings ratio at the issue price:
// a listed stock's are its page's float and earnings at that price, so the value is above the money raised,
// and no two listings share one story.
TEST(IpoNewIssuesTest, ABriefValuesItsListingAsTheStockPageDoes) {
    SecurityUniverse universe = SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    localmarket::KeyFigureSecurities::addTo(universe);
    localmarket::IpoDesk ipo;
    ipo.setUniverse(universe);
    const auto issues = localmarket::IpoNewIssues::of(universe);
    std::set<std::string> values, ratios;
    size_t listed = 0;
    for (const auto& listing : ipo.hongKong()) {
        SCOPED_TRACE(listing.code);
        peers::HttpTestServer::Request request;
        request.body = nlohmann::json{{"code", listing.code}}.dump();
        const auto info = dataOf(ipo.brief(request))["issuanceinfo"];
        const SecurityUniverse::Security* security = universe.find(listing.code);
        for (const auto& issue : issues) {
            if (issue.code == listing.code) security = &issue;
        }
        ASSERT_TRUE(security);
        EXPECT_EQ(info["shares"], security->lot);
        const auto& sector = universe.sectors().at(security->sector);
        EXPECT_EQ(info["industry"], sector.nameHans);
        const auto price = figureOf(info, "ipopricing")
                               ? figureOf(info, "ipopricing")
                               : figureOf(info.value("ipoprice", nlohmann::json()), "ceiling");
        if (!price) {
            EXPECT_FALSE(info.contains("marketcap"));
            continue;
        }
        const auto value = figureOf(info, "marketcap");  // "12.8亿": the number before its unit
        const auto raised = figureOf(info, "raisemoney");
        ASSERT_TRUE(value && raised);
        EXPECT_GT(*value, *raised);
        values.insert(info["marketcap"].get<std::string>());
        ratios.insert(info["pe"].get<std::string>());
        if (listing.stage != localmarket::IpoDesk::Stage::Listed) continue;
        const auto finance = localmarket::SecurityFigures::financeOf(*security);
        ASSERT_TRUE(finance);
        EXPECT_NEAR(*value, finance->floatShares * *price / 1e8, *value * 1e-3);
        EXPECT_NEAR(*figureOf(info, "pe"), *price / (finance->earnings / 100), 0.01);
        ++listed;
    }
    EXPECT_EQ(listed, localmarket::IpoDesk::kListedCount);
    EXPECT_GT(values.size(), 5u);
    EXPECT_GT(ratios.size(), 5u);
}

}  // namespace
}  // namespace kq
