#include "features/trade/funds/core/FundsRules.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQCurrencyInlist.h"
#include "trade/messages/KQHistoryTransfer.h"
#include "trade/messages/KQStockIOOrCashIORowInList.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace kq {

namespace {

constexpr std::string_view kNone = "--";

std::optional<std::chrono::year_month_day> parseField(std::string_view text) {
    if (text.size() != 8 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::string digits(text);
    const std::chrono::year_month_day date{
        std::chrono::year{std::atoi(digits.substr(0, 4).c_str())},
        std::chrono::month{static_cast<unsigned>(std::atoi(digits.substr(4, 2).c_str()))},
        std::chrono::day{static_cast<unsigned>(std::atoi(digits.substr(6, 2).c_str()))}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string orNone(const std::optional<std::string>& text) {
    return text ? *text : std::string(kNone);
}

bool safeAccountChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string FundsRules::amountWithoutCommas(std::string_view text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ','; });
    return out;
}

double FundsRules::leadingDouble(std::string_view text) {
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

long long FundsRules::leadingInteger(std::string_view text) {
    const std::string copy(text);
    return std::strtoll(copy.c_str(), nullptr, 10);
}

int FundsRules::getSumOfDaysInYear(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    const std::chrono::year_month_day_last last{
        std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string FundsRules::noticeDate(std::string_view year, std::string_view month, std::string_view day) {
    return fmt::format("{}-{}-{}", year, month, day);
}

std::optional<std::string_view> FundsRules::checkRange(bool hasAccount, bool hasLink, std::string_view begin,
                                                       std::string_view end, std::string_view today,
                                                       std::string_view org) {
    if (!hasAccount || !hasLink) {
        return kNotLoggedIn;
    }
    const auto from = parseField(begin);
    const auto to = parseField(end);
    const long long todayNumber = leadingInteger(today);
    if (leadingInteger(begin) > todayNumber) {
        return kStartAfterToday;
    }
    if (leadingInteger(end) > todayNumber) {
        return kEndAfterToday;
    }
    if (!from) {
        return kStartInvalid;
    }
    if (!to) {
        return kEndInvalid;
    }
    if (leadingInteger(begin) > leadingInteger(end)) {
        return kStartAfterEnd;
    }
    const auto span = (std::chrono::sys_days{*to} - std::chrono::sys_days{*from}).count();
    if (span > kSpanLimitDays && org != "KJQ") {
        return kSpanTooLong;
    }
    return std::nullopt;
}

std::string FundsRules::fieldText(MarketClock::WallTime moment) {
    return fmt::format("{:08d}", MarketClock::today(moment));
}

std::optional<std::string> FundsRules::Gettime(std::string_view field) {
    const auto date = parseField(field);
    if (!date) {
        return std::nullopt;
    }
    return fmt::format("{:04d}/{:02d}/{:02d}", static_cast<int>(date->year()),
                       static_cast<unsigned>(date->month()), static_cast<unsigned>(date->day()));
}

namespace {

std::string fullCodeOf(const KQStockIOOrCashIORowInList& row) {
    if (!row.stock_code()) {
        return {};
    }
    const int32_t market = TraderTools::getMarketSignToMarkettyid(row.market_code().value_or(""));
    return TraderTools::allocString_FullCode_NEW(*row.stock_code(), market);
}

}  // namespace

std::string FundsRules::stockCodeText(const KQStockIOOrCashIORowInList& row) {
    const std::string full = fullCodeOf(row);
    const std::string shown = full.empty() ? std::string() : ReportBase::getRemovePrefixStockCode(full);
    return shown.empty() ? orNone(row.stock_code()) : shown;
}

std::string FundsRules::stockNameText(const KQStockIOOrCashIORowInList& row,
                                      const StockBaseInfroManager& master) {
    if (const auto entry = master.searchStockByCode(fullCodeOf(row))) {
        return entry->stockName;
    }
    return orNone(row.stock_name());
}

std::string FundsRules::movementCellText(std::string_view id, const KQStockIOOrCashIORowInList& row,
                                         const StockBaseInfroManager& master) {
    if (id == "TRADE_STOCKIO_TRADEDATE") return orNone(row.business_date());
    if (id == "TRADE_STOCKIO_JSDATE") return orNone(row.trade_date());
    if (id == "TRADE_STOCKIO_STOCKCODE") return stockCodeText(row);
    if (id == "TRADE_STOCKIO_STOCKNAME") return stockNameText(row, master);
    if (id == "TRADE_STOCKIO_MARKETCODE")
        return TraderTools::getMarketcodeToMarketName(row.market_code().value_or(""));
    if (id == "TRADE_STOCKIO_QTY") return orNone(row.qty());
    if (id == "TRADE_CASHIO_BUSINESS") return cashBusinessText(row);
    if (id == "TRADE_CASHIO_AMOUNT") return orNone(row.occur_balance());
    if (id == "TRADE_CASHIO_CCY_CODE")
        return TraderTools::getDefineToCurrencyName(row.ccy_code().value_or(""));
    if (id == "TRADE_IO_REMARK") return orNone(row.remark());
    if (id == "TRADE_CASHIO_STATUS") return cashStatusText(row);
    return {};
}

std::string FundsRules::transferCellText(std::string_view id, const KQHistoryTransfer& row) {
    if (id == "TRADE_BANKTRANSFER_Escrow_direction") return transferDirectionText(row);
    if (id == "TRADE_BANKTRANSFER_Currency")
        return TraderTools::getDefineToCurrencyName(row.ccy().value_or(""));
    if (id == "TRADE_BANKTRANSFER_Escrow_time") return orNone(row.transfer_time());
    if (id == "TRADE_BANKTRANSFER_Process_instance_ID") return orNone(row.proc_inst_id());
    if (id == "TRADE_BANKTRANSFER_Customer_number") return orNone(row.client_id());
    if (id == "TRADE_BANKTRANSFER_Money") return orNone(row.fund_account());
    if (id == "TRADE_BANKTRANSFER_Escrow_Amount") return orNone(row.occur_balance());
    if (id == "TRADE_BANKTRANSFER_poundage") return orNone(row.fee_amount());
    if (id == "TRADE_BANKTRANSFER_poundage_currency") return orNone(row.fee_money_type());
    return {};
}

std::string FundsRules::cashBusinessText(const KQStockIOOrCashIORowInList& row) {
    static constexpr std::string_view kCodes[] = {"未知", "入金", "出金", "买入支出", "卖出收入"};
    const long long code = row.cash_io_type() ? leadingInteger(*row.cash_io_type()) : 0;
    if (code >= 0 && code < static_cast<long long>(std::size(kCodes))) {
        return LocalizedString(kCodes[code]);
    }
    return orNone(row.cash_io_name());
}

std::string FundsRules::cashStatusText(const KQStockIOOrCashIORowInList& row) {
    const std::string status = orNone(row.status());
    if (status == "Y") {
        return LocalizedString("成功");
    }
    if (status == "N") {
        return LocalizedString("处理中");
    }
    if (status == "REJ" || status == "Rej") {
        return LocalizedString("被拒绝");
    }
    return status;
}

std::string FundsRules::transferDirectionText(const KQHistoryTransfer& row) {
    if (row.transfer_type() == "1") {
        return LocalizedString("存款");
    }
    if (row.transfer_type() == "2") {
        return LocalizedString("取款");
    }
    return std::string(kNone);
}

std::optional<std::string> FundsRules::currencyCellText(std::string_view identifier,
                                                        const KQCurrencyInlist& row, std::string_view org) {
    if (identifier == "TRADE_CURRENCY_ccy_code") {
        return TraderTools::getDefineToCurrencyName(row.ccy_code().value_or(""));
    }
    using Field = const std::optional<std::string>& (KQCurrencyInlist::*)() const;
    struct Column {
        std::string_view identifier;
        Field field;
    };
    const bool zuvaRozar = TraderTools::isZuvaRozar(org);
    const Column columns[] = {
        {"TRADE_CURRENCY_balance", &KQCurrencyInlist::balance},
        {"TRADE_CURRENCY_cash", &KQCurrencyInlist::cash},
        {"TRADE_CURRENCY_avail_bal",
         zuvaRozar ? &KQCurrencyInlist::gf_fetch_balance_t : &KQCurrencyInlist::avail_bal},
        {"TRADE_CURRENCY_frozen_bal",
         org == "WUE" ? &KQCurrencyInlist::frozen_balance : &KQCurrencyInlist::frozen_bal},
        {"TRADE_CURRENCY_credit_value", &KQCurrencyInlist::credit_value},
        {"TRADE_CURRENCY_margin_value", &KQCurrencyInlist::margin_value},
        {"TRADE_CURRENCY_market_value", &KQCurrencyInlist::market_value},
        {"TRADE_CURRENCY_transfer_balance", &KQCurrencyInlist::transfer_balance},
        {"TRADE_CURRENCY_real_buy_balance", &KQCurrencyInlist::real_buy_balance},
        {"TRADE_CURRENCY_real_sell_balance", &KQCurrencyInlist::real_sell_balance},
    };
    for (const auto& column : columns) {
        if (column.identifier == identifier) {
            return threeDecimals(orNone((row.*column.field)()));
        }
    }
    return std::nullopt;
}

std::string FundsRules::threeDecimals(std::string_view text) {
    // Only a whole number text is reformatted; anything else ("--", names) shows as it came.
    char* end = nullptr;
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) {
        return copy;
    }
    std::string digits = fmt::format("{:.3f}", std::abs(value));
    const auto point = digits.find('.');
    std::string grouped;
    const std::string whole = digits.substr(0, point);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(whole[i]);
    }
    return (value < 0 ? "-" : "") + grouped + digits.substr(point);
}

std::string FundsRules::transferMethod(std::string_view title) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"支票", "Cheque"},
        {"特快转账", "Chats"},
        {"现金", "Cash"},
        {"电汇", "Telegraphic Transfer"},
        {"汇款", "Transfer"}};
    for (const auto& [name, word] : kWords) {
        if (name == title) {
            return std::string(word);
        }
    }
    return {};
}

const std::vector<FundsRules::Bank>& FundsRules::zvqBanks() {
    static const std::vector<Bank> kBanks{{"中国银行", "BOC"},
                                          {"渣打银行", "SCB"},
                                          {"恒生银行", "HSB"},
                                          {"汇丰银行", "HSBC"},
                                          {"东亚银行", "BEA"}};
    return kBanks;
}

std::string FundsRules::zvqRemark(std::string_view bankcode, std::string_view word, std::string_view year,
                                  std::string_view month, std::string_view day, std::string_view hour,
                                  std::string_view minute, std::string_view chequeNo,
                                  std::string_view remark) {
    return fmt::format("^^^{},{},{}{:02d}{:02d}{:02d}{:02d}00,CN{}^^^{}", bankcode, word, year,
                       leadingInteger(month), leadingInteger(day), leadingInteger(hour),
                       leadingInteger(minute), chequeNo, remark);
}

bool FundsRules::wjxWithdrawRowPasses(const KQBankAccount& row) {
    return row.trade_type() == "2";
}

bool FundsRules::wjxDepositRowPasses(const KQBankAccount& row, std::string_view receivingAccount) {
    return row.bank_user_id() && *row.bank_user_id() == receivingAccount;
}

std::string FundsRules::voucherStamp(MarketClock::WallTime moment) {
    return fmt::format("{:08d}{:04d}", MarketClock::today(moment), MarketClock::timeOfDay(moment) / 100);
}

std::optional<std::string> FundsRules::voucherRemoteName(std::string_view prefix, std::string_view account,
                                                         std::string_view stamp, std::string_view extension) {
    const bool accountOk = !account.empty() && account.size() <= 64 &&
                           std::all_of(account.begin(), account.end(), safeAccountChar);
    const bool stampOk = stamp.size() == 12 &&
                         std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::string kind = lower(extension);
    const bool extensionOk = kind == "png" || kind == "jpg" || kind == "jpeg" || kind == "gif";
    const bool prefixOk = std::all_of(prefix.begin(), prefix.end(), safeAccountChar);
    if (!accountOk || !stampOk || !extensionOk || !prefixOk) {
        return std::nullopt;
    }
    return fmt::format("{}{}_{}.{}", prefix, account, stamp, extension);
}

std::string FundsRules::extensionOf(std::string_view fileName) {
    const auto slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return std::string(base.substr(dot + 1));
}

}  // namespace kq
