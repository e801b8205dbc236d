/*
 * Turns the [broker] section of the settings file into a BrokerSettings and tells which accounts
 * and organisations the broker serves. read() goes through the keys in turn, keeps the default
 * where one is missing or empty, and stops at the first bad value. The account lists are not
 * stored but worked out from `account` and `ipoOrgs` at each call, so a changed field shows at
 * once. defaultText() goes the other way and writes out a section from the defaults.
 */
#include "localmarket/BrokerSettings.h"

#include "foundation/INIParser.h"
#include "localmarket/BrokerMoney.h"
#include "peers/TradeServerPeer.h"

#include <algorithm>
#include <charconv>

namespace kq::localmarket {

namespace {

// A separator at the end adds no empty part, but a leading or doubled one does: "a,,b," gives "a",
// "" and "b". Empty text gives no parts. The parts are views into `text`, which has to outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

// Sixteen digits at most keep the number well inside uint64_t, so accounts() can convert it and
// add the route numbers without overflow.
bool digitsOnly(std::string_view text) {
    return !text.empty() && text.size() <= 16 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The organisation code names folders and files on the terminal's side.
bool isOrgCode(std::string_view text) {
    // The length limit and the narrow alphabet keep path separators, dots and spaces out of those
    // names; small letters are refused too.
    return !text.empty() && text.size() <= 16 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string_view::npos;
}

}  // namespace

// Adds the route's number to `account`, so 80000001 gives 80000001 for Plain, 80000002 for
// TwoFactor and 80000008 for NoTradePassword. The enumerators' order therefore fixes which account
// tries which login. NoTradePassword also ends the loop, so a route placed after it would get no
// account.
std::vector<std::pair<std::string, BrokerSettings::LoginRoute>> BrokerSettings::accounts() const {
    std::vector<std::pair<std::string, LoginRoute>> list;
    uint64_t number = 0;
    std::from_chars(account.data(), account.data() + account.size(), number);
    for (int route = 0; route <= static_cast<int>(LoginRoute::NoTradePassword); ++route) {
        list.emplace_back(std::to_string(number + static_cast<uint64_t>(route)), static_cast<LoginRoute>(route));
    }
    return list;
}

std::vector<std::pair<std::string, BrokerSettings::LoginRoute>> BrokerSettings::bookAccounts() const {
    auto list = accounts();
    for (const auto& ipo : otherIpoOrgs()) {
        // A number that is already listed keeps its login route, so no account comes up twice in
        // the book.
        const bool taken = std::any_of(list.begin(), list.end(),
                                       [&](const auto& known) { return known.first == ipo.account; });
        if (!taken) list.emplace_back(ipo.account, LoginRoute::Plain);
    }
    return list;
}

// With the defaults, 82000001 gives "ZQK", while 80000003 matches no demo organisation and gives
// "KQLM". An unknown account falls through to `org` as well, so the result doesn't show that the
// account exists.
std::string BrokerSettings::orgOfAccount(std::string_view account) const {
    for (const auto& ipo : otherIpoOrgs()) {
        if (ipo.account == account) return ipo.org;
    }
    return org;
}

std::vector<BrokerSettings::IpoOrg> BrokerSettings::otherIpoOrgs() const {
    std::vector<IpoOrg> list;
    for (const auto& ipo : ipoOrgs) {
        // `org` may be set to one of the demo codes; that entry is then left out, because the
        // login routes' accounts already trade under it.
        if (ipo.org != org) list.push_back(ipo);
    }
    return list;
}

bool BrokerSettings::servesOrg(std::string_view code) const {
    if (code == org) return true;
    return std::any_of(ipoOrgs.begin(), ipoOrgs.end(), [&](const IpoOrg& ipo) { return ipo.org == code; });
}

// One bad entry refuses the whole list. Only the first colon splits, so "WUE:8100:1" leaves
// "8100:1" as the account, which digitsOnly() turns down. Empty text gives an empty list, not a
// failure.
std::optional<std::vector<BrokerSettings::IpoOrg>> BrokerSettings::parseIpoOrgs(std::string_view text) {
    std::vector<IpoOrg> list;
    for (const auto entry : split(text, ',')) {
        const auto colon = entry.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        IpoOrg ipo{std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
        if (!isOrgCode(ipo.org) || !digitsOnly(ipo.account)) return std::nullopt;
        // Accounts must be unique because orgOfAccount() searches by account alone: with a shared
        // one, the later organisation could never be found.
        const bool twice = std::any_of(list.begin(), list.end(), [&](const IpoOrg& known) {
            return known.org == ipo.org || known.account == ipo.account;
        });
        if (twice) return std::nullopt;
        list.push_back(std::move(ipo));
    }
    return list;
}

std::string BrokerSettings::envWord() const {
    switch (env) {
    case 1: return "uat";
    case 2: return "prod";
    default: return "release";
    }
}

// Amounts are kept in units of 1/10000, so "HKD:1000000" is stored as 10000000000. A currency
// named twice keeps its last amount. Unlike parseIpoOrgs(), this refuses an empty list.
std::optional<std::map<std::string, int64_t>> BrokerSettings::parseCash(std::string_view text) {
    std::map<std::string, int64_t> cash;
    for (const auto entry : split(text, ',')) {
        const auto colon = entry.find(':');
        if (colon == std::string_view::npos || colon != 3) return std::nullopt;
        const auto amount = BrokerMoney::parse(entry.substr(colon + 1));
        if (!amount || *amount < 0) return std::nullopt;
        cash[std::string(entry.substr(0, colon))] = *amount;
    }
    if (cash.empty()) return std::nullopt;
    return cash;
}

// Values go straight into the fields, so when this returns false the keys handled before the bad
// one have already taken effect. `error` may be null.
bool BrokerSettings::read(const INIParser& ini, std::string* error) {
    const auto value = [&](std::string_view key) { return ini.get(key, "broker"); };
    const auto bad = [&](std::string_view key) {
        if (error) *error = "[broker] bad " + std::string(key);
        return false;
    };
    if (const auto text = value("port"); text && !text->empty()) {
        if (std::from_chars(text->data(), text->data() + text->size(), port).ec != std::errc()) return bad("port");
    }
    if (const auto text = value("advertisedPort"); text && !text->empty()) {
        if (std::from_chars(text->data(), text->data() + text->size(), advertisedPort).ec != std::errc())
            return bad("advertisedPort");
    }
    if (const auto text = value("org"); text && !text->empty()) {
        if (!isOrgCode(*text)) return bad("org");
        org = *text;
    }
    if (const auto text = value("ceNumber"); text && !text->empty()) ceNumber = *text;
    // `name` sets both Chinese names, so this has to run before `nameHant` is read, or it would
    // overwrite the value given for that key.
    if (const auto text = value("name"); text && !text->empty()) nameHant = name = *text;
    if (const auto text = value("nameHant"); text && !text->empty()) nameHant = *text;
    if (const auto text = value("nameEn"); text && !text->empty()) nameEn = *text;
    if (const auto text = value("env"); text && !text->empty()) {
        if (*text != "1" && *text != "2" && *text != "3") return bad("env");
        env = static_cast<int16_t>((*text)[0] - '0');
    }
    if (const auto text = value("account"); text && !text->empty()) {
        if (!digitsOnly(*text)) return bad("account");
        account = *text;
    }
    if (const auto text = value("password"); text && !text->empty()) password = *text;
    if (const auto text = value("simulatedPassword"); text && !text->empty()) simulatedPassword = *text;
    if (const auto text = value("cash"); text && !text->empty()) {
        const auto parsed = parseCash(*text);
        if (!parsed) return bad("cash");
        cash = *parsed;
    }
    if (const auto text = value("otpCode"); text && !text->empty()) otpCode = *text;
    if (const auto text = value("heartbeatSeconds"); text && !text->empty()) {
        if (std::from_chars(text->data(), text->data() + text->size(), heartbeatSeconds).ec != std::errc() ||
            heartbeatSeconds <= 0)
            return bad("heartbeatSeconds");
    }
    if (const auto text = value("maxFrameBytes"); text && !text->empty()) {
        if (std::from_chars(text->data(), text->data() + text->size(), maxFrameBytes).ec != std::errc() ||
            maxFrameBytes < peers::TradeServerPeer::kMaxFrameLength || maxFrameBytes > (256u << 20))
            return bad("maxFrameBytes");
    }
    if (const auto text = value("clickQuotes"); text && !text->empty()) {
        if (std::from_chars(text->data(), text->data() + text->size(), clickQuotes).ec != std::errc() ||
            clickQuotes < 0)
            return bad("clickQuotes");
    }
    if (const auto text = value("faults"); text && !text->empty()) {
        // The entries given replace the whole list. parseFault() only checks them here; they are
        // kept as text.
        faults.clear();
        for (const auto entry : split(*text, ',')) {
            if (!peers::TradeServerPeer::parseFault(entry)) return bad("faults");
            faults.emplace_back(entry);
        }
    }
    // An empty ipoOrgs= counts as not given, so the default organisations stay. Whether it was
    // given also decides how a clash is treated below.
    const auto orgsText = value("ipoOrgs");
    const bool orgsGiven = orgsText && !orgsText->empty();
    if (orgsGiven) {
        const auto parsed = parseIpoOrgs(*orgsText);
        if (!parsed) return bad("ipoOrgs");
        ipoOrgs = *parsed;
    }
    // A demo organisation's account may not be one of the login routes': its session would trade under two.
    // A default one that a moved `account` runs into is left out; one the file names is refused.
    const auto routes = accounts();
    const auto clashes = [&](const IpoOrg& ipo) {
        // An entry for the broker's own `org` may share a route's account: otherIpoOrgs() passes
        // over it, and the organisation comes out the same.
        return ipo.org != org && std::any_of(routes.begin(), routes.end(),
                                             [&](const auto& route) { return route.first == ipo.account; });
    };
    if (orgsGiven && std::any_of(ipoOrgs.begin(), ipoOrgs.end(), clashes)) return bad("ipoOrgs");
    std::erase_if(ipoOrgs, clashes);
    return true;
}

// Most values come from a default BrokerSettings, but port, advertisedPort, env, heartbeatSeconds
// and clickQuotes are written out as text, so a new default for one of those has to be entered
// here too.
std::string BrokerSettings::defaultText() {
    const BrokerSettings defaults;
    std::string cash;
    for (const auto& [currency, amount] : defaults.cash) {
        cash += (cash.empty() ? "" : ",") + currency + ":" + BrokerMoney::format(amount, 0);
    }
    std::string ipoOrgs;
    for (const auto& ipo : defaults.ipoOrgs)
        ipoOrgs += (ipoOrgs.empty() ? "" : ",") + ipo.org + ":" + ipo.account;
    return "[broker]\n"
           "; the local broker's trade server; 0 takes a free port\n"
           "port=0\n"
           "; the trade server the terminal is told to reach, when a relay stands before the broker;\n"
           "; 0 names the broker's own\n"
           "advertisedPort=0\n"
           "org=" +
           defaults.org +
           "\n"
           "ceNumber=" +
           defaults.ceNumber +
           "\n"
           "; name=, nameHant= and nameEn= rename it; every value of this file is read as GB 18030\n"
           "; 1 uat, 2 prod, 3 release: the terminal's trade environment\n"
           "env=1\n"
           "; the demo user's trade account; the next seven numbers try the login routes: two-factor code,\n"
           "; two-factor code sent by SMS or e-mail, forced password change, password to set, password "
           "expiring,\n"
           "; one-time password of a security token (GET /localmarket/broker/token shows the current one),\n"
           "; logged in without a trade password yet\n"
           "account=" +
           defaults.account +
           "\n"
           "password=" +
           defaults.password +
           "\n"
           "; the simulated-trading server's password, for any id\n"
           "simulatedPassword=" +
           defaults.simulatedPassword +
           "\n"
           "; starting cash of every account per currency\n"
           "cash=" +
           cash +
           "\n"
           "otpCode=" +
           defaults.otpCode +
           "\n"
           "heartbeatSeconds=45\n"
           "; the longest link frame the server takes: deposit notices and bank transfers carry their "
           "voucher\n"
           "maxFrameBytes=" +
           std::to_string(defaults.maxFrameBytes) +
           "\n"
           "clickQuotes=5\n"
           "; fault switch: kind[:request root[:count[:value]]], separated by commas; kinds: delay, silence, "
           "drop,\n"
           "; bad_padding, length_lie, inner_overrun, not_xml, doctype, wrong_nonce, wrong_tag, gb18030,\n"
           "; varo_kickoff, kickoff\n"
           "faults=\n"
           "; demo organisations whose IPO apply forms differ, \"org:trade account\" each, on this trade "
           "server:\n"
           "; log in to one with its account (the broker's password) to see its form\n"
           "ipoOrgs=" +
           ipoOrgs + "\n";
}

}  // namespace kq::localmarket
