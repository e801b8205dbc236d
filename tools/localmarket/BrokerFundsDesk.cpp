/*
 * Answers the trade documents about IPOs, bank transfers, cash notices and statements, and the two
 * requests that come before login. answer picks a handler by the document's name and checks the
 * trade password ahead of the ones that move money. Cash itself belongs to the book: IPO
 * applications hold and release it there, while the desk keeps the applications, movements,
 * transfers and vouchers under m_mutex. The offers are built once in the constructor and then stay
 * put, because applications refer to them by position. keepIn has to run before applications are
 * written to disk.
 */
#include "localmarket/BrokerFundsDesk.h"

#include "localmarket/BrokerDocuments.h"
#include "localmarket/BrokerIpoOrgs.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/IpoNewIssues.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>

namespace kq::localmarket {

using Element = BrokerFundsDesk::Element;

namespace {

// What the demo's forgotten-password form by phone proves the demo account with.
constexpr const char* kDemoPhone = "91234567";
// Counted in lots, which the constructor turns into shares: with a lot of 500 the tiers run from
// 500 to 50000 shares. Keep them ascending, since ipoDetail reports the last one as the largest
// application.
constexpr std::array<int64_t, 11> kTierLots{1, 2, 3, 4, 5, 6, 8, 10, 20, 50, 100};
// The handling fees the offer rows advertise ("cash_amount", "loan_amount"), charged with each application.
constexpr int64_t kCashApplicationFee = 50 * BrokerMoney::kScale;
constexpr int64_t kLoanApplicationFee = 100 * BrokerMoney::kScale;

// A bank account registered for transfers. `id` is the key a request names it by, `currency` is
// the one currency bankTransfer accepts for it, and the remaining texts go into the reply as they
// stand.
struct Bank {
    const char* id;
    const char* name;
    const char* nameHans;
    const char* nameHant;
    const char* currency;
    const char* number;
    const char* isDefault;
};
constexpr std::array<Bank, 2> kBanks{{
    {"901", "Island Bank", "港岛银行", "港島銀行", "HKD", "901-123456-001", "1"},
    {"902", "Kowloon Bank", "九龙银行", "九龍銀行", "USD", "902-654321-002", "0"},
}};

// "yyyy/MM/dd" moved by `days`, written "yyyy-MM-dd".
std::string shiftedDay(const std::string& date, int days) {
    // Takes any separators, as the digits alone are used. Text without exactly eight digits comes
    // back unchanged instead of failing.
    const std::string digits = dateDigits(date);
    if (digits.size() != 8) return date;
    const std::chrono::year_month_day day{
        std::chrono::year{std::stoi(digits.substr(0, 4))},
        std::chrono::month{static_cast<unsigned>(std::stoi(digits.substr(4, 2)))},
        std::chrono::day{static_cast<unsigned>(std::stoi(digits.substr(6, 2)))}};
    // Adding to a day count carries over month ends: "2026/03/01" moved by -2 gives "2026-02-27".
    const std::chrono::year_month_day moved{std::chrono::sys_days{day} + std::chrono::days{days}};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(moved.year()),
                       static_cast<unsigned>(moved.month()), static_cast<unsigned>(moved.day()));
}

// A move by zero days, used for its change of separators: "2026/12/18" becomes "2026-12-18".
std::string dashed(const std::string& date) {
    return shiftedDay(date, 0);
}

// Points into the constant table, so the result stays valid for the whole run; null for an unknown
// id.
const Bank* bankOf(const std::string& id) {
    const auto it =
        std::find_if(kBanks.begin(), kBanks.end(), [&](const Bank& bank) { return id == bank.id; });
    return it == kBanks.end() ? nullptr : &*it;
}

// The user id that bankAccounts hands out and bankTransfer expects back, "DEMO901" for the first
// bank. Both build it here so that they cannot drift apart.
std::string bankUserId(const Bank& bank) {
    return std::string("DEMO") + bank.id;
}

// These refusals carry the Chinese and the English wording together and repeat the value that was
// refused; the handler picks the language when it builds the reply.
BrokerWords noSuchOffer(const std::string& code) {
    return {"没有此新股：" + code, "No such offer: " + code};
}

BrokerWords notATier(const std::string& quantity) {
    return {"申购数量不在可申购档位内：" + quantity, "Not a quantity the offer takes: " + quantity};
}

BrokerWords notAnAmount(const std::string& amount) {
    return {"金额无效：" + amount, "Not a valid amount: " + amount};
}

}  // namespace

// Builds the offers that the other methods look up. Their order has a meaning: an offer's position
// fixes its kind, and applications keep that position as their link to it.
BrokerFundsDesk::BrokerFundsDesk(BrokerBook& book, const BrokerSettings& settings)
    : m_book(book), m_settings(settings) {
    // The IPOs on offer, one of each kind: the IPO centre's new issues under the same codes and names, the
    // four open for application, then the first of the ones waiting to list, whose period has closed.
    constexpr std::array<OfferKind, 5> kKinds{OfferKind::Financed, OfferKind::CashOnly, OfferKind::NotOnline,
                                              OfferKind::Refused, OfferKind::PastCutOff};
    // The kinds are matched to the issues by position. With another number of open issues,
    // PastCutOff would land on an open one or an open kind on a closed one.
    static_assert(IpoNewIssues::kApplyCount == 4, "the open kinds are the ones open for application");
    const auto issues = IpoNewIssues::of(book.universe());
    // Stops at the shorter of the two lists, so a universe with few issues simply yields fewer
    // offers.
    for (auto it = issues.begin(); it != issues.end() && m_offers.size() < kKinds.size(); ++it) {
        const auto& security = *it;
        Offer offer;
        // The size before the push is the position of the offer being built, which keeps kind and
        // issue in step.
        offer.kind = kKinds[m_offers.size()];
        offer.issue = static_cast<size_t>(it - issues.begin());
        offer.security = security;
        offer.stockCode = security.bareCode();
        // A second key for the same offer: stock code "01234" gives "2601234". offerOf accepts
        // either.
        offer.eiponum = "26" + offer.stockCode;
        // At least 1, so that a security without a lot size does not produce tiers of zero shares.
        offer.lot = std::max<int64_t>(1, security.lot);
        // Integer division drops the last two digits of the money value: 123456 units become
        // 123400.
        offer.price = BrokerMoney::fromPrice(security.previousClose) / 100 * 100;
        // The amount of each tier is worked out once, here. The detail form, a new application and
        // a change all read it from the tier, so what is shown and what is charged agree.
        for (const int64_t lots : kTierLots) {
            const int64_t quantity = lots * offer.lot;
            offer.tiers.emplace_back(quantity, IpoNewIssues::applicationAmount(quantity, offer.price));
        }
        m_offers.push_back(std::move(offer));
    }
}

// Returns a copy taken under the lock, so the caller can go through it while further vouchers
// arrive.
std::vector<BrokerFundsDesk::Voucher> BrokerFundsDesk::vouchers() const {
    std::lock_guard lock(m_mutex);
    return m_vouchers;
}

// There is no session account yet, so each of these requests names its account and brings its own
// proof. Any other document gives nullopt, which leaves it to the caller.
std::optional<Element> BrokerFundsDesk::answerBeforeLogin(const Element& request) {
    if (request.name == "reset_pwd") return resetPassword(request);
    if (request.name == "unbind") return unbind(request);
    return std::nullopt;
}

// Sends a document to its handler by name; nullopt means that it is not one of this desk's.
// Queries are answered first, and what is left passes the password check before a handler sees it.
std::optional<BrokerFundsDesk::Answer> BrokerFundsDesk::answer(const std::string& account,
                                                               const Element& request, bool english) {
    const std::string& root = request.name;
    // Keeps the latest request of each name for lastIpoRequest, before any check, so a refused one
    // is kept too. The lock ends with this block because handlers further down take m_mutex
    // themselves.
    if (root.starts_with("ipo")) {
        std::lock_guard lock(m_mutex);
        m_lastIpoRequests[root] = request;
    }
    if (root == "query_ae_subaccount") return Answer{subAccounts(account)};
    if (root == "ipolist") return Answer{ipoList(m_settings.orgOfAccount(account))};
    if (root == "ipolist_detail")
        return Answer{ipoDetail(request, m_settings.orgOfAccount(account), english)};
    if (root == "ipo_query") return Answer{applications(account, request)};
    if (root == "query_bank_account") return Answer{bankAccounts(account, english)};
    if (root == "query_his_transfer") return Answer{transferHistory(account, request, english)};
    if (root == "stockio") return Answer{stockMovements(account, request)};
    if (root == "cashio") return Answer{cashMovements(account, request)};
    // A new document that moves money has to be added to this list as well as to the dispatch
    // below: otherwise it leaves at the next line as unknown.
    const bool moves = root == "ipo_apply" || root == "ipo_update" || root == "ipo_cancel" ||
                       root == "cash_in" || root == "cash_out" || root == "bank_transfer";
    if (!moves) return std::nullopt;
    // Everything that moves money carries the trade password.
    if (!m_book.checkRequestPassword(account, request.childText("password")))
        return Answer{brokerReply(request, "0", english ? "Wrong trading password" : "交易密码错误")};
    // These three build the whole Answer themselves, because on success they also set its second
    // value to true: the cash held in the book has changed. Refusals, notices and bank transfers
    // leave that value at its default.
    if (root == "ipo_apply") return apply(account, request, english);
    if (root == "ipo_update") return update(account, request, english);
    if (root == "ipo_cancel") return withdraw(account, request, english);
    if (root == "bank_transfer") return Answer{bankTransfer(account, request, english)};
    // Only cash_in and cash_out are left at this point, so one comparison tells the direction.
    return Answer{notice(account, request, root == "cash_in", english)};
}

// ---- sub-accounts ----

Element BrokerFundsDesk::subAccounts(const std::string& account) const {
    // brokerReply takes the name from the element it is given, so a bare one is enough here; the
    // reply's root becomes "query_ae_subaccount_response".
    Element document = brokerReply(Element{"query_ae_subaccount"}, "1", "");
    Element records{"records"};
    records.add(Element{"row",
                        {{"name_chs", "演示用户"},
                         {"name_cht", "演示用戶"},
                         {"name_eng", "Demo User"},
                         {"account", account},
                         {"contact", "本地演示客户经理"},
                         {"phone", "+852 0000 0000"},
                         {"fax", ""},
                         {"email", "demo@localhost"},
                         {"account_type", "1"},
                         {"open_date", "2020-01-02"}}});
    // The second account is derived from the login's own: "1234" is listed with "1234-M" under
    // account type 2.
    records.add(Element{"row",
                        {{"name_chs", "演示用户（保证金）"},
                         {"name_cht", "演示用戶（保證金）"},
                         {"name_eng", "Demo User (margin)"},
                         {"account", account + "-M"},
                         {"contact", "本地演示客户经理"},
                         {"phone", "+852 0000 0000"},
                         {"fax", ""},
                         {"email", "demo@localhost"},
                         {"account_type", "2"},
                         {"open_date", "2021-06-30"}}});
    document.add(std::move(records));
    return document;
}

// ---- IPOs ----

const BrokerFundsDesk::Offer* BrokerFundsDesk::offerOf(const std::string& stockCode) const {
    // Matches the stock code or the eiponum. The pointer leads into m_offers, which does not
    // change after construction; callers subtract the start of the vector from it to get the
    // offer's index.
    const auto it = std::find_if(m_offers.begin(), m_offers.end(), [&](const Offer& offer) {
        return offer.stockCode == stockCode || offer.eiponum == stockCode;
    });
    return it == m_offers.end() ? nullptr : &*it;
}

// Compares the quantity as text, so "0500" or "500.0" does not match the tier of 500. A match also
// proves that the text is a plain number, which is why apply and update can convert it without a
// check of their own.
std::optional<int64_t> BrokerFundsDesk::tierAmount(const Offer& offer, const std::string& quantity) const {
    for (const auto& [tierQuantity, amount] : offer.tiers) {
        if (std::to_string(tierQuantity) == quantity) return amount;
    }
    return std::nullopt;
}

// Takes a function instead of a finished text: it is called whenever a row is built, so the
// address may become known or change later.
void BrokerFundsDesk::setPagesBase(std::function<std::string()> base) {
    std::lock_guard lock(m_mutex);
    m_pagesBase = std::move(base);
}

Element BrokerFundsDesk::ipoList(const std::string& org) const {
    // Read once for the whole list, so that the rows cannot disagree on the day or the current
    // time.
    const auto [today, now] = BrokerBook::chinaNow();
    Element document = brokerReply(Element{"ipolist"}, "1", "");
    Element records{"records"};
    for (const auto& offer : m_offers) {
        // An offer whose period has closed waits to list: no broker offers it for application, but WUE's back
        // office lists the day's offers with their cut-off and leaves the terminal to keep the open ones.
        if (offer.kind == OfferKind::PastCutOff && !BrokerIpoOrgs::listsClosedOffers(org)) continue;
        records.add(ipoRow(offer, today, now, org));
    }
    document.add(std::move(records));
    return document;
}

// Builds the offer's general row first and lets BrokerIpoOrgs adapt it to the account's
// organisation at the end. `offer` must be an element of m_offers, as its position is taken from
// its address.
Element BrokerFundsDesk::ipoRow(const Offer& offer, const std::string& today, const std::string& now,
                                const std::string& org) const {
    const auto& security = offer.security;
    const std::string price = BrokerMoney::format(offer.price);
    // Every kind but the cash-only one shows loan terms, including those that refusalOf turns away
    // once an application arrives.
    const bool financed = offer.kind != OfferKind::CashOnly;
    // The IPO centre's calendar of the issue: the closed offer's period ended yesterday.
    const auto calendar = IpoNewIssues::calendarOf(offer.issue, std::stoi(dateDigits(today)));
    const auto day = [](int32_t date) { return IpoNewIssues::dashed(date); };
    // Noon of the last day ends the period and the online application alike. The loan cut-off
    // below is taken from that last day shifted by -1, so financing closes first.
    const std::string stop = day(calendar.end) + " 12:00:00";
    // Most dates come from the issue's calendar, but datebegins_sf and dateends_sf are counted
    // from today: on 2026/12/18 they are 2026-12-16 and 2026-12-20. The NotOnline kind is the one
    // marked "N" under eipo, in line with its refusal in apply.
    Element row{"row",
                {{"market_code", "HKG"},
                 {"stock_code", offer.stockCode},
                 {"stock_name", security.nameEn},
                 {"stock_namegb", security.nameHans},
                 {"stock_namebig5", security.nameHant},
                 {"ccy", "HKD"},
                 {"start_time", day(calendar.start) + " 09:00:00"},
                 {"stop_time", stop},
                 {"trade_date", day(calendar.listing)},
                 {"refund_date", day(IpoNewIssues::shifted(calendar.result, 1))},
                 {"trading_date", day(calendar.listing) + " 09:30:00"},
                 {"loan_stop_time", day(IpoNewIssues::shifted(calendar.end, -1)) + " 12:00:00"},
                 {"payment_date", day(calendar.result)},
                 {"offer_price", price},
                 {"highest_price", price},
                 {"loan_interest", financed ? "0.05" : "0"},
                 {"loan_amount", BrokerMoney::format(financed ? kLoanApplicationFee : 0)},
                 {"cash_amount", BrokerMoney::format(kCashApplicationFee)},
                 {"loan_percentage", financed ? "90" : "0"},
                 {"margin_rate_min", financed ? "10" : "0"},
                 {"number_of_interest_days", "7"},
                 {"url", ""},
                 {"other_url", ""},
                 {"other_loan_ratio", ""},
                 {"loan_day", "7"},
                 {"eipo", offer.kind == OfferKind::NotOnline ? "N" : "Y"},
                 {"lot_size", std::to_string(offer.lot)},
                 {"eiponum", offer.eiponum},
                 {"internet_cutofftime", stop},
                 {"current_time", dashed(today) + " " + now},
                 {"datebegins_sf", shiftedDay(today, -2)},
                 {"dateends_sf", shiftedDay(today, 2)},
                 {"allow_overflow", "N"},
                 {"include_marginvalue", "N"},
                 {"financing_type", financed ? "1" : "0"}}};
    // The function is copied under the lock and called after it is released, so code from outside
    // never runs while m_mutex is held. When none was set, the base is empty.
    std::function<std::string()> pagesBase;
    {
        std::lock_guard lock(m_mutex);
        pagesBase = m_pagesBase;
    }
    BrokerIpoOrgs::adaptOfferRow(org, static_cast<size_t>(&offer - m_offers.data()),
                                 pagesBase ? pagesBase() : "", row);
    return row;
}

// Tells whether an offer's kind rules out applications altogether: nullopt lets apply go on to its
// further checks. CashOnly counts as open here; apply refuses just the financed form of it.
std::optional<BrokerWords> BrokerFundsDesk::refusalOf(const Offer& offer) {
    switch (offer.kind) {
    case OfferKind::NotOnline:
        return BrokerWords{"此新股不接受网上认购", "This offer takes no online applications"};
    case OfferKind::PastCutOff:
        return BrokerWords{"已过网上认购截止时间", "The online applications of this offer have closed"};
    case OfferKind::Refused:
        return BrokerWords{kRefusalText, kRefusalTextInEnglish};
    case OfferKind::Financed:
    case OfferKind::CashOnly:
        break;
    }
    return std::nullopt;
}

// Looked up by the document's name, such as "ipo_apply". Returns a copy, since the next request of
// that name replaces the stored one.
std::optional<Element> BrokerFundsDesk::lastIpoRequest(const std::string& root) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_lastIpoRequests.find(root);
    if (it == m_lastIpoRequests.end()) return std::nullopt;
    return it->second;
}

// What the account's live applications tie up: the part it pays itself plus the fee. An amount of
// 10000 with a loan of 9000 and a fee of 100 counts as 1100. The sum must follow the same formula
// as the holds made in apply and freed in withdraw.
int64_t BrokerFundsDesk::ipoHeld(const std::string& account, const std::string& currency) const {
    // The offers are all in Hong Kong dollars, so no other currency can have anything tied up.
    if (currency != "HKD") return 0;
    int64_t held = 0;
    std::lock_guard lock(m_mutex);
    for (const auto& application : m_applications) {
        if (application.account == account && !application.cancelled)
            held += application.amount - application.loan + application.fee;
    }
    return held;
}

Element BrokerFundsDesk::ipoDetail(const Element& request, const std::string& org, bool english) const {
    const Offer* offer = offerOf(request.childText("stock_code"));
    // The second attempt serves forms that name the offer by its eiponum in the extra element.
    // When both fail, the refusal repeats the stock code.
    if (!offer) offer = offerOf(extraValue(request, "eiponum"));
    if (!offer) return brokerReply(request, "0", noSuchOffer(request.childText("stock_code")).in(english));
    // Lists exactly the quantities that apply and update accept, with the amounts they charge.
    Element quantities{"apply_init_info"};
    for (const auto& [quantity, amount] : offer->tiers) {
        quantities.add(Element{
            "row", {{"apply_qty", std::to_string(quantity)}, {"apply_amount", BrokerMoney::format(amount)}}});
    }
    // The loan tables are the same for each offer and are there to be shown: apply does not read a
    // rate from them. The rows differ in form, with a percentage, a flat amount and one
    // alternative wording of the sum, so a form meets each of these.
    Element byAmount{"loan_info_by_amount"};
    byAmount.add(Element{
        "row", {{"loan_amount", "100000.00"}, {"loan_amount_ex", ""}, {"loan_interest", "Rate 3.8%"}}});
    byAmount.add(Element{
        "row", {{"loan_amount", "1000000.00"}, {"loan_amount_ex", "100万"}, {"loan_interest", "Rate 3.5%"}}});
    byAmount.add(Element{
        "row",
        {{"loan_amount", "5000000.00"}, {"loan_amount_ex", ""}, {"loan_interest", "FLAT AMOUNT 100"}}});
    // Bands by the share the applicant pays, both ends included. The lowest deposit of 10 fits the
    // limit in apply, where a loan may cover at most nine tenths.
    Element byPercentage{"loan_info_by_percentage"};
    byPercentage.add(
        Element{"row", {{"loan_interest", "3.8"}, {"deposit_rate_begin", "10"}, {"deposit_rate_end", "49"}}});
    byPercentage.add(Element{
        "row", {{"loan_interest", "3.5"}, {"deposit_rate_begin", "50"}, {"deposit_rate_end", "100"}}});
    // The largest application is read from the last tier, which relies on the tiers being in
    // ascending order.
    Element row{"row",
                {{"market_code", "HKG"},
                 {"stock_code", offer->stockCode},
                 // The lot, which the forms show as shares per lot.
                 {"share", std::to_string(offer->lot)},
                 {"max_share", std::to_string(offer->tiers.back().first)},
                 {"share_there_after", "0"}}};
    row.add(std::move(quantities)).add(std::move(byAmount)).add(std::move(byPercentage));
    // Has to come before the row is moved into the records, and after the tables are in it.
    BrokerIpoOrgs::adaptDetail(org, row);
    Element records{"records"};
    records.add(std::move(row));
    Element document = brokerReply(request, "1", "");
    document.add(std::move(records));
    return document;
}

// Checks what the request says first, then takes the lock for what depends on other applications.
// The cash is held as the last step that can be refused, so a refusal leaves neither a hold nor an
// application behind.
BrokerFundsDesk::Answer BrokerFundsDesk::apply(const std::string& account, const Element& request,
                                               bool english) {
    const auto refuse = [&](const BrokerWords& words) {
        return Answer{brokerReply(request, "0", words.in(english))};
    };
    const Offer* offer = offerOf(request.childText("symbol"));
    if (!offer || request.childText("market") != "HKG")
        return refuse(noSuchOffer(request.childText("symbol")));
    // Comes before the quantity check, so a closed or refused offer gives its own reason whatever
    // quantity was sent.
    if (const auto refusal = refusalOf(*offer)) return refuse(*refusal);
    const auto amount = tierAmount(*offer, request.childText("order_qty"));
    if (!amount) return refuse(notATier(request.childText("order_qty")));
    // A request without a loan type is a cash application, stored as "0"; the fee and the reported
    // apply_type depend on this value.
    const std::string loanType =
        request.childText("loan_type").empty() ? "0" : request.childText("loan_type");
    int64_t loan = 0;
    if (loanType != "0") {
        if (offer->kind == OfferKind::CashOnly)
            return refuse({"此新股不设融资认购", "This offer takes no financed applications"});
        // The limit matches the loan percentage of 90 in the offer's row. Dividing before
        // multiplying rounds it down to a multiple of nine: an amount of 12345 units allows 1234 *
        // 9 = 11106.
        const auto asked = BrokerMoney::parse(request.childText("loan_amount"));
        if (!asked || *asked > *amount / 10 * 9) return refuse({"融资金额无效", "Not a valid loan amount"});
        loan = *asked;
    }
    // The application keeps this index instead of a pointer.
    const size_t index = static_cast<size_t>(offer - m_offers.data());
    std::lock_guard lock(m_mutex);
    // An account may have one live application per offer. A withdrawn one does not count, so the
    // account can apply again. The lock stays held from here until the new application is stored,
    // so two requests at once cannot both pass.
    const bool already = std::any_of(m_applications.begin(), m_applications.end(), [&](const Application& a) {
        return a.account == account && a.offer == index && !a.cancelled;
    });
    if (already) {
        return refuse({"此新股已有认购申请，请修改或撤销",
                       "This offer has an application already: modify or withdraw it"});
    }
    // The type decides the fee, not the size of the loan.
    const int64_t fee = loanType == "0" ? kCashApplicationFee : kLoanApplicationFee;
    BrokerWords error;
    // Holds what the applicant pays now: a cash application for 10000 holds 10050 with its fee of
    // 50. If the book refuses, its own words go into the reply.
    if (!m_book.holdCash(account, "HKD", *amount - loan + fee, &error)) return refuse(error);
    const auto [today, now] = BrokerBook::chinaNow();
    // The values are matched to the fields by position, so a change in the order of the fields
    // must be repeated here. The counter behind the id is saved with the applications, so
    // numbering goes on after a restart.
    Application application{"E" + std::to_string(m_nextApplication++),
                            account,
                            index,
                            std::stoll(request.childText("order_qty")),
                            *amount,
                            loan,
                            loanType,
                            request.childText("loan_ratio"),
                            fee,
                            false,
                            today,
                            now};
    Element document = brokerReply(request, "1", "");
    document.add("order_id", application.orderId);
    KQ_LOG_INFO("local broker: IPO application {} of \"{}\" for {} shares of {}", application.orderId,
                account, application.quantity, offer->stockCode);
    // Moved away last, because the reply and the log line above still read the id and the
    // quantity.
    m_applications.push_back(std::move(application));
    saveApplicationsLocked();
    return {std::move(document), true};
}

// Changes the quantity of a live application. Its offer, loan type and fee stay as they were; the
// amount follows the new tier, and the loan can only stay or shrink.
BrokerFundsDesk::Answer BrokerFundsDesk::update(const std::string& account, const Element& request,
                                                bool english) {
    const auto refuse = [&](const BrokerWords& words) {
        return Answer{brokerReply(request, "0", words.in(english))};
    };
    std::lock_guard lock(m_mutex);
    // The account must match along with the id, so a known id is no use to another account.
    const auto it = std::find_if(m_applications.begin(), m_applications.end(), [&](const Application& a) {
        return a.account == account && a.orderId == request.childText("order_id");
    });
    if (it == m_applications.end() || it->cancelled)
        return refuse({"没有可修改的认购申请", "No application to modify"});
    const auto amount = tierAmount(m_offers[it->offer], request.childText("order_qty"));
    if (!amount) return refuse(notATier(request.childText("order_qty")));
    // The loan stays as it is unless the new amount allows less. Going from 10000 with a loan of
    // 9000 down to 5000 cuts it to 4500; going up to 20000 leaves it at 9000, and the applicant
    // pays the rest.
    const int64_t loan = std::min(it->loan, *amount / 10 * 9);
    BrokerWords error;
    // Passes on only the difference in the applicant's own part: from 10000 - 9000 = 1000 to 5000
    // - 4500 = 500 makes -500, which frees cash. The fee is held already and does not change.
    if (!m_book.holdCash(account, "HKD", (*amount - loan) - (it->amount - it->loan), &error))
        return refuse(error);
    // The application is touched only once the book has agreed, so after a refusal it still
    // matches its hold.
    it->quantity = std::stoll(request.childText("order_qty"));
    it->amount = *amount;
    it->loan = loan;
    saveApplicationsLocked();
    return {brokerReply(request, "1", ""), true};
}

BrokerFundsDesk::Answer BrokerFundsDesk::withdraw(const std::string& account, const Element& request,
                                                  bool english) {
    const auto refuse = [&](const BrokerWords& words) {
        return Answer{brokerReply(request, "0", words.in(english))};
    };
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_applications.begin(), m_applications.end(), [&](const Application& a) {
        return a.account == account && a.orderId == request.childText("order_id");
    });
    // A second withdrawal must stop here, or the same cash would be freed twice.
    if (it == m_applications.end() || it->cancelled)
        return refuse({"没有可撤销的认购申请", "No application to withdraw"});
    BrokerWords error;
    // The negative of the full hold, fee included, so nothing of this application stays tied up.
    // The figures are the current ones, as left by any earlier change.
    if (!m_book.holdCash(account, "HKD", -(it->amount - it->loan + it->fee), &error)) return refuse(error);
    // The application is marked and not erased: the query goes on listing it as withdrawn, while
    // ipoHeld and the duplicate check in apply pass over it.
    it->cancelled = true;
    saveApplicationsLocked();
    return {brokerReply(request, "1", ""), true};
}

// Lists the account's applications, oldest first. An order id narrows the list to one, and the
// date range applies as well; an empty field leaves its filter open.
Element BrokerFundsDesk::applications(const std::string& account, const Element& request) {
    const std::string orderId = request.childText("order_id");
    Element records{"records"};
    std::lock_guard lock(m_mutex);
    for (const auto& application : m_applications) {
        if (application.account != account || (!orderId.empty() && application.orderId != orderId)) continue;
        if (!withinDays(application.date, request.childText("begin_date"), request.childText("end_date")))
            continue;
        const Offer& offer = m_offers[application.offer];
        const auto& security = offer.security;
        // 5 waiting for approval until the offer's result, a change included; 4 withdrawn. The back office's
        // own letters beside.
        const std::string status = application.cancelled ? "4" : "5";
        const std::string origin = application.cancelled ? "A" : "P";
        // The refund, loan fee and levies are fixed at zero and the allotted quantity at "0", as
        // the desk keeps no result of an offer. total_payment is the sum that was held: the amount
        // less the loan, plus the fee. apply_type is "1" for cash and "2" for a financed
        // application.
        records.add(Element{
            "row",
            {{"order_id", application.orderId},
             {"market_code", "HKG"},
             {"stock_code", offer.stockCode},
             {"stock_name", security.nameEn},
             {"stock_namegb", security.nameHans},
             {"stock_namebig5", security.nameHant},
             {"ccy", "HKD"},
             {"apply_time", dashed(application.date) + " " + application.time},
             {"order_qty", std::to_string(application.quantity)},
             {"order_price", BrokerMoney::format(offer.price)},
             {"order_amount", BrokerMoney::format(application.amount)},
             {"loan_ratio", application.loanRatio},
             {"refund_amt", "0.00"},
             {"loan_amount", BrokerMoney::format(application.loan)},
             {"ipo_intrate", application.loan ? "3.8" : "0"},
             {"loan_fee", "0.00"},
             {"loan_days", application.loan ? "7" : "0"},
             {"levy", "0.00"},
             {"trade_fee", "0.00"},
             {"apply_fee", BrokerMoney::format(application.fee)},
             {"lot_qty", "0"},
             {"status", status},
             {"origin_status", origin},
             {"status_hs", status},
             {"total_payment", BrokerMoney::format(application.amount - application.loan + application.fee)},
             {"eiponum", offer.eiponum},
             {"apply_type", application.loanType == "0" ? "1" : "2"}}});
    }
    Element document = brokerReply(request, "1", "");
    document.add(std::move(records));
    return document;
}

// ---- the applications' file ----

namespace {

// Writes the offer's stock code in place of its index, because the list of offers may be in
// another order at the next start. The parameter is `auto` so that this free function need not
// name the desk's own type. The keys must stay the same as those keepIn reads.
nlohmann::json applicationJson(const auto& application, const std::string& stockCode) {
    return {{"orderId", application.orderId},   {"account", application.account},
            {"stockCode", stockCode},           {"quantity", application.quantity},
            {"amount", application.amount},     {"loan", application.loan},
            {"loanType", application.loanType}, {"loanRatio", application.loanRatio},
            {"fee", application.fee},           {"cancelled", application.cancelled},
            {"date", application.date},         {"time", application.time}};
}

}  // namespace

// Loads the applications kept in `file` and makes it the place for later saves. A file that does
// not exist yet is no error: the desk starts without applications. `error` must not be null, as a
// failure is written through it.
bool BrokerFundsDesk::keepIn(std::filesystem::path file, std::string* error) {
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            std::ifstream in(file, std::ios::binary);
            const auto kept = nlohmann::json::parse(in);
            // Filled on the side and swapped in after the last entry, so a damaged entry leaves
            // the desk's own list as it was.
            std::vector<Application> applications;
            for (const auto& value : kept.at("applications")) {
                const Offer* offer = offerOf(value.at("stockCode").get<std::string>());
                // An offer the broker no longer makes takes its application with it.
                if (!offer) continue;
                Application read;
                value.at("orderId").get_to(read.orderId);
                value.at("account").get_to(read.account);
                // The index is worked out anew from the present offers, since the file knows the
                // offer by its code.
                read.offer = static_cast<size_t>(offer - m_offers.data());
                value.at("quantity").get_to(read.quantity);
                value.at("amount").get_to(read.amount);
                value.at("loan").get_to(read.loan);
                value.at("loanType").get_to(read.loanType);
                value.at("loanRatio").get_to(read.loanRatio);
                value.at("fee").get_to(read.fee);
                value.at("cancelled").get_to(read.cancelled);
                value.at("date").get_to(read.date);
                value.at("time").get_to(read.time);
                applications.push_back(std::move(read));
            }
            m_applications = std::move(applications);
            // Goes on counting where the last run stopped, so a new application does not get the
            // id of a kept one.
            kept.at("next").get_to(m_nextApplication);
        } catch (const std::exception& e) {
            *error = "the broker's IPO applications " + file.string() + " cannot be read: " + e.what();
            return false;
        }
    }
    // Set only after a successful read. After a failure no file is set, so a later save cannot
    // overwrite the one that could not be read.
    m_applicationsFile = std::move(file);
    return true;
}

// Writes the whole list, withdrawn applications included, after each change. The caller must hold
// m_mutex. A failure is logged and does not reach the request; the old file stays, and the next
// save writes everything again.
void BrokerFundsDesk::saveApplicationsLocked() const {
    // Without keepIn the applications live in memory only.
    if (!m_applicationsFile) return;
    nlohmann::json applications = nlohmann::json::array();
    for (const auto& application : m_applications)
        applications.push_back(applicationJson(application, m_offers[application.offer].stockCode));
    // Written beside and renamed over the old file: a kill meanwhile leaves one whole file of the two.
    const std::filesystem::path written = m_applicationsFile->string() + ".new";
    {
        // The inner block closes the stream before the rename, so the file is complete by the time
        // it takes the old one's place.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"applications", applications}, {"next", m_nextApplication}}.dump() << '\n';
        out.flush();
        // Checked after the flush, because an error while the stream is being destroyed would go
        // unnoticed.
        if (!out) {
            KQ_LOG_ERROR("the local broker's IPO applications could not be written to {}", written.string());
            return;
        }
    }
    // With an error code the rename reports a failure instead of throwing out of the request.
    std::error_code ec;
    std::filesystem::rename(written, *m_applicationsFile, ec);
    if (ec)
        KQ_LOG_ERROR("the local broker's IPO applications could not replace {}",
                     m_applicationsFile->string());
}

// ---- notices, transfers and movements ----

std::optional<Bytes> BrokerFundsDesk::voucherBytes(const std::string& text) {
    // Accepts a picture as plain base64 text or as a data URL. A data URL without the base64
    // marker gives nullopt.
    std::string_view body = text;
    if (body.starts_with("data:")) {
        const size_t comma = body.find(";base64,");
        if (comma == std::string_view::npos) return std::nullopt;
        // `comma` is where the marker ";base64," begins, and 8 is its length. In
        // "data:image/png;base64,iVBO" it begins at 14, so 22 characters go and "iVBO" is left.
        body.remove_prefix(comma + 8);
    }
    // An empty picture counts as none, and not as a voucher of zero bytes.
    if (body.empty()) return std::nullopt;
    return Crypto::base64Decode(body);
}

// Keeps the newest kKeptVouchers pictures and drops the oldest beyond that, which bounds the
// memory they take. The caller must hold m_mutex.
void BrokerFundsDesk::keepVoucher(std::string root, std::string account, Bytes bytes) {
    m_vouchers.push_back(Voucher{std::move(root), std::move(account), std::move(bytes)});
    if (m_vouchers.size() > kKeptVouchers) m_vouchers.erase(m_vouchers.begin());
}

// Records a deposit ("1") or withdrawal ("2") and returns a copy for the caller's reply, log or
// transfer. The amount is kept positive for both; cashMovements adds the sign. The caller must
// hold m_mutex, as the serial number and the list change together.
BrokerFundsDesk::Movement BrokerFundsDesk::movement(const std::string& account, std::string type,
                                                    int64_t amount, std::string currency,
                                                    std::string remark) {
    const auto [today, now] = BrokerBook::chinaNow();
    // `type` is copied and not moved, because the name two fields further on still depends on it.
    Movement moved{std::to_string(m_nextSerial++),
                   account,
                   type,
                   type == "1" ? "存入" : "提取",
                   amount,
                   std::move(currency),
                   std::move(remark),
                   today,
                   now};
    m_movements.push_back(moved);
    return moved;
}

// Handles both directions of a cash notice. It checks the request against the account's cash but
// leaves the book as it is: the result is a movement that the statement lists as in progress.
Element BrokerFundsDesk::notice(const std::string& account, const Element& request, bool deposit,
                                bool english) {
    const auto refuse = [&](const BrokerWords& words) {
        return brokerReply(request, "0", words.in(english));
    };
    const auto amount = BrokerMoney::parse(request.childText("amount"));
    const std::string currency = request.childText("ccy_code");
    // Text that is not an amount, zero and negative amounts get the same refusal.
    if (!amount || *amount <= 0) return refuse(notAnAmount(request.childText("amount")));
    const auto held = m_book.cash(account);
    // The account must have an entry in this currency, for a deposit too: a notice does not open a
    // new one.
    const auto cash =
        std::find_if(held.begin(), held.end(), [&](const auto& c) { return c.currency == currency; });
    if (cash == held.end())
        return refuse({"不支持的币种：" + currency, "Not a currency of the account: " + currency});
    // Measured against the available cash and not the balance that bankAccounts shows as the
    // limit. The refusal names the figure that would still go through.
    if (!deposit && *amount > cash->available()) {
        const std::string available = currency + " " + BrokerMoney::format(cash->available());
        return refuse(
            {"可提取资金不足：" + available, "Not enough cash to withdraw: " + available + " available"});
    }
    std::optional<Bytes> voucher;
    // A deposit may come without a picture, but one that is sent must be readable or the whole
    // notice is refused. With a withdrawal a picture is ignored.
    if (const std::string picture = extraValue(request, "iasia_img_file"); deposit && !picture.empty()) {
        voucher = voucherBytes(picture);
        if (!voucher) return refuse({"存款凭证图片无效", "The deposit voucher is not a valid picture"});
    }
    // Taken after the last refusal, so the book is not asked while the lock is held and a refused
    // notice uses up no serial number.
    std::lock_guard lock(m_mutex);
    const Movement moved =
        movement(account, deposit ? "1" : "2", *amount, currency, request.childText("remark"));
    // The size is logged first, since the bytes are moved away right after.
    if (voucher) {
        KQ_LOG_INFO("local broker: deposit notice {} of \"{}\" with a voucher of {} bytes", moved.serial,
                    account, voucher->size());
        keepVoucher(request.name, account, std::move(*voucher));
    }
    return brokerReply(request, "1", "");
}

// Checks the bank account, its currency, the amount and the direction in this order, and the first
// failure gives the reason. An accepted transfer is recorded and, like a notice, leaves the book's
// cash as it is.
Element BrokerFundsDesk::bankTransfer(const std::string& account, const Element& request, bool english) {
    const auto refuse = [&](const BrokerWords& words) {
        return brokerReply(request, "0", words.in(english));
    };
    const Bank* bank = bankOf(request.childText("bank_id"));
    // The bank and the user id must belong together; either one alone is not enough. An unknown
    // bank is caught first, so the pointer is not followed when null.
    if (!bank || request.childText("bank_user_id") != bankUserId(*bank)) {
        const std::string id = request.childText("bank_id");
        return refuse({"未登记的银行账户：" + id, "Not a registered bank account: " + id});
    }
    if (request.childText("ccy_code") != bank->currency) {
        return refuse({std::string("此银行账户的币种为 ") + bank->currency,
                       std::string("This bank account's currency is ") + bank->currency});
    }
    const auto amount = BrokerMoney::parse(request.childText("amount"));
    if (!amount || *amount <= 0) return refuse(notAnAmount(request.childText("amount")));
    const std::string direction = request.childText("transfer_type");
    if (direction != "1" && direction != "2")
        return refuse({"转账方向无效：" + direction, "Not a valid transfer direction: " + direction});
    std::optional<Bytes> voucher;
    if (direction == "1") {
        // A deposit is proved by its voucher, whose length the form declares.
        voucher = voucherBytes(extraValue(request, "base64_code"));
        // Unlike in a cash notice, the voucher is required here. The declared length is compared
        // with the decoded bytes, so a picture cut off on its way is refused even when what
        // arrived still decodes.
        if (!voucher || std::to_string(voucher->size()) != extraValue(request, "file_length")) {
            return refuse(
                {"存款凭证图片无效或不完整", "The deposit voucher is not a valid or whole picture"});
        }
    } else {
        // A withdrawal needs no voucher but must be covered by the available cash in the bank
        // account's currency.
        const auto held = m_book.cash(account);
        const auto cash = std::find_if(held.begin(), held.end(),
                                       [&](const auto& c) { return c.currency == bank->currency; });
        if (cash == held.end() || *amount > cash->available())
            return refuse({"可提取资金不足", "Not enough cash to withdraw"});
    }
    std::lock_guard lock(m_mutex);
    // The transfer contains a copy of its movement, which movement() has also put in the general
    // list. That is why it appears both in the transfer history and in the cash statement, under
    // the same serial number.
    Transfer transfer{movement(account, direction, *amount, bank->currency, request.childText("remark")),
                      bank->id, bank->nameHans, bankUserId(*bank), request.childText("bank_type")};
    if (voucher) {
        KQ_LOG_INFO("local broker: bank transfer {} of \"{}\" with a voucher of {} bytes",
                    transfer.movement.serial, account, voucher->size());
        keepVoucher(request.name, account, std::move(*voucher));
    }
    m_transfers.push_back(std::move(transfer));
    return brokerReply(request, "1", "");
}

Element BrokerFundsDesk::bankAccounts(const std::string& account, bool english) const {
    // One row per registered bank, the same banks for each account; only the limit depends on the
    // account.
    Element records{"records"};
    const auto held = m_book.cash(account);
    for (const Bank& bank : kBanks) {
        // The terminal in English shows the "big5" name: an English session's is English.
        const char* big5 = english ? bank.name : bank.nameHant;
        // Each account's limit is the trading account's balance in the account's currency, the figure a
        // withdrawal shows beside it.
        const auto cash = std::find_if(held.begin(), held.end(),
                                       [&](const auto& c) { return c.currency == bank.currency; });
        // An account without cash in the bank's currency still gets the row, with a limit of zero.
        const std::string limit =
            cash == held.end() ? std::string("0.00") : BrokerMoney::format(cash->balance);
        records.add(Element{"row",
                            {{"bank_user_id", bankUserId(bank)},
                             {"bank_id", bank.id},
                             {"bank_name", bank.name},
                             {"bank_namegb", bank.nameHans},
                             {"bank_namebig5", big5},
                             {"bank_type", "2"},
                             {"ccy", bank.currency},
                             {"trade_type", "1"},
                             {"bank_account", bank.number},
                             {"company_code", m_settings.org},
                             {"default_flag", bank.isDefault},
                             {"cust_shortname", "Demo"},
                             {"cashwithdraw_way", "1,2"},
                             {"cash_limit", limit}}});
    }
    Element document = brokerReply(Element{"query_bank_account"}, "1", "");
    document.add(std::move(records));
    return document;
}

Element BrokerFundsDesk::transferHistory(const std::string& account, const Element& request,
                                         bool english) const {
    Element records{"records"};
    std::lock_guard lock(m_mutex);
    // Goes through the transfers in the order they were made, so the oldest comes first.
    for (const auto& transfer : m_transfers) {
        const Movement& moved = transfer.movement;
        if (moved.account != account) continue;
        if (!withinDays(moved.date, request.childText("begin_date"), request.childText("end_date"))) continue;
        // The transfer keeps the bank's simplified Chinese name, so an English session has it
        // looked up again by id. dateDigits serves for curr_time too: it takes the colons out of
        // the time.
        records.add(Element{"row",
                            {{"transfer_date", dateDigits(moved.date)},
                             // The records table shows this field alone as the transfer's time: whole.
                             {"transfer_time", dashed(moved.date) + " " + moved.time},
                             {"transfer_type", moved.type},
                             {"bank_name", english && bankOf(transfer.bankId) ? bankOf(transfer.bankId)->name
                                                                              : transfer.bankName},
                             {"bank_id", transfer.bankId},
                             {"bank_user_id", transfer.bankUserId},
                             {"ccy", moved.currency},
                             {"amount", BrokerMoney::format(moved.amount)},
                             {"remark", moved.remark},
                             {"trade_method", transfer.method},
                             {"client_id", account},
                             {"fund_account", account},
                             {"init_date", dateDigits(moved.date)},
                             {"curr_time", dateDigits(moved.time)},
                             {"business_type", moved.type},
                             {"occur_balance", BrokerMoney::format(moved.amount)},
                             {"fee_money_type", moved.currency},
                             {"fee_amount", "0.00"},
                             {"proc_inst_id", moved.serial}}});
    }
    Element document = brokerReply(request, "1", "");
    document.add(std::move(records));
    return document;
}

Element BrokerFundsDesk::stockMovements(const std::string& account, const Element& request) const {
    // Derived from the book's fills at each request: a share movement is the other side of a
    // trade, and the desk stores none itself.
    Element records{"records"};
    for (const auto& fill : m_book.fills(account)) {
        if (!withinDays(fill.date, request.childText("begin_date"), request.childText("end_date"))) continue;
        const auto& security = m_book.universe().securities()[fill.order.security];
        // Side 1 is a purchase, which brings shares in as type "1"; any other side counts as a
        // sale, type "2".
        const bool buy = fill.order.side == 1;
        records.add(Element{"row",
                            {{"business_date", dateDigits(fill.date)},
                             {"market_code", fill.order.marketCode},
                             {"stock_code", fill.order.stockCode},
                             {"stock_io_type", buy ? "1" : "2"},
                             {"qty", std::to_string(fill.quantity)},
                             {"remark", buy ? "买入" : "卖出"},
                             {"trade_date", dateDigits(fill.date)},
                             {"stock_name", security.nameEn},
                             {"stock_namegb", security.nameHans},
                             {"stock_namebig5", security.nameHant}}});
    }
    Element document = brokerReply(request, "1", "");
    document.add(std::move(records));
    return document;
}

// Joins two sources: the settlement of the book's fills, then the desk's own notices and
// transfers. The rows are not merged by date, so the movements follow after all the fills.
Element BrokerFundsDesk::cashMovements(const std::string& account, const Element& request) const {
    const std::string begin = request.childText("begin_date");
    const std::string end = request.childText("end_date");
    const std::string currency = request.childText("ccy_code");
    Element records{"records"};
    for (const auto& fill : m_book.fills(account)) {
        if (!withinDays(fill.date, begin, end) || (!currency.empty() && fill.order.currency != currency))
            continue;
        const bool buy = fill.order.side == 1;
        // Trades use the types "3" and "4", which keeps them apart from deposits and withdrawals
        // under "1" and "2". A purchase is negative: 200 shares at 10.00 give -2000.00.
        records.add(
            Element{"row",
                    {{"business_date", dateDigits(fill.date)},
                     {"serial_no", fill.tradeId},
                     {"cash_io_type", buy ? "3" : "4"},
                     {"occur_balance", BrokerMoney::format((buy ? -1 : 1) * fill.price * fill.quantity)},
                     {"ccy_code", fill.order.currency},
                     {"trade_date", dateDigits(fill.date)},
                     {"cash_io_name", buy ? "买入交收" : "卖出交收"},
                     {"remark", fill.order.stockCode},
                     {"position_str", fill.tradeId},
                     {"status", "Y"}}});
    }
    // Taken after the book's fills have been read; only the desk's own list needs it.
    std::lock_guard lock(m_mutex);
    for (const auto& moved : m_movements) {
        if (moved.account != account || !withinDays(moved.date, begin, end)) continue;
        if (!currency.empty() && moved.currency != currency) continue;
        // Notices and transfers wait for the back office's clerk: in progress until then.
        records.add(
            Element{"row",
                    {{"business_date", dateDigits(moved.date)},
                     {"serial_no", moved.serial},
                     {"cash_io_type", moved.type},
                     {"occur_balance", BrokerMoney::format(moved.type == "2" ? -moved.amount : moved.amount)},
                     {"ccy_code", moved.currency},
                     {"trade_date", dateDigits(moved.date)},
                     {"cash_io_name", moved.name},
                     {"remark", moved.remark},
                     {"position_str", moved.serial},
                     {"status", "N"}}});
    }
    Element document = brokerReply(request, "1", "");
    document.add(std::move(records));
    return document;
}

// ---- before login ----

Element BrokerFundsDesk::resetPassword(const Element& request) {
    // Two forms lead here: by phone with an SMS code, or by account and identity number. Both end
    // in the same reset in the book, so they differ only in the proof and in how the account is
    // found.
    const std::string newPassword = extraValue(request, "password");
    std::string account;
    if (extraValue(request, "reset_type") == "0") {
        // The phone form: the number stands for the account, the SMS code proves it.
        if (extraValue(request, "phoneNumber") != kDemoPhone ||
            extraValue(request, "phoneCaptcha") != m_settings.otpCode) {
            return brokerReply(request, "0", "手机号码或短信验证码错误");
        }
        // The phone form must bring its new password; the other form may leave it out and gets the
        // configured one.
        if (newPassword.empty()) return brokerReply(request, "0", "请输入新密码");
        account = m_settings.account;
    } else {
        // The identity number may arrive in either of two fields. An unknown account and a wrong
        // number get the same answer, so the reply does not tell which of the two failed.
        account = request.childText("user_id");
        const bool proved = extraValue(request, "verify_key") == kDemoIdNumber ||
                            extraValue(request, "verify_num") == kDemoIdNumber;
        if (!m_book.hasAccount(account) || !proved) return brokerReply(request, "0", "账户或证件号码不符");
    }
    std::string error;
    // Without a new password the account goes back to the one in the settings, and the reply then
    // says that a temporary password was sent.
    const std::string fresh = newPassword.empty() ? m_settings.password : newPassword;
    if (!m_book.resetPassword(account, fresh, &error)) return brokerReply(request, "0", error);
    KQ_LOG_INFO("local broker: trade password of \"{}\" reset", account);
    // Called only after the book has taken the password, so a listener never learns of one that
    // was refused. The callback may be unset.
    if (m_passwordReset) m_passwordReset(account, fresh);
    return brokerReply(request, "1", newPassword.empty() ? "密码已重设，临时密码已发送至登记的电邮地址" : "");
}

// Needs the account with its trade password, a device code and the one-time code, checked in that
// order. The desk keeps no list of devices, so an accepted request is logged and confirmed and
// changes nothing else.
Element BrokerFundsDesk::unbind(const Element& request) const {
    const std::string account = request.childText("user_id");
    if (!m_book.hasAccount(account) || !m_book.checkRequestPassword(account, request.childText("password"))) {
        return brokerReply(request, "0", "交易账户或密码错误");
    }
    if (extraValue(request, "device_code").empty()) return brokerReply(request, "0", "无法识别此设备");
    if (extraValue(request, "opt_code") != m_settings.otpCode) return brokerReply(request, "0", "验证码错误");
    KQ_LOG_INFO("local broker: device of \"{}\" unbound", account);
    return brokerReply(request, "1", "");
}

}  // namespace kq::localmarket
