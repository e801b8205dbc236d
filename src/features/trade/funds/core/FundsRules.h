#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MarketClock.h"

namespace kq {

class KQBankAccount;
class KQCurrencyInlist;
class KQHistoryTransfer;
class KQStockIOOrCashIORowInList;
class StockBaseInfroManager;

// The text rules the funds screens and notice forms share: amounts as typed, notice dates, the movement date
// range, the cell texts of the movement, transfer and currency lists, the ZVQ coded remark, the WJX account
// filters and the names vouchers are stored under. Qt-free.
class FundsRules {
public:
    FundsRules() = delete;

    // --- amounts ---
    // The amount as the forms send it: every "," removed, the rest as typed (an amount of commas only is
    // empty and so missing).
    static std::string amountWithoutCommas(std::string_view text);
    // The platform's reading of a number at the start of a text: the leading decimal number, 0 without one.
    static double leadingDouble(std::string_view text);
    static long long leadingInteger(std::string_view text);

    // --- notice dates ---
    // Days of a month of the Gregorian calendar: 28 to 31.
    static int getSumOfDaysInYear(int year, int month);
    // "yyyy-M-d", month and day unpadded, from the pop-ups' titles.
    static std::string noticeDate(std::string_view year, std::string_view month, std::string_view day);

    // --- movement date range ---
    static constexpr int kSpanLimitDays = 90;
    static constexpr std::string_view kNotLoggedIn = "未登录交易账户";
    static constexpr std::string_view kStartAfterToday = "开始日期不能大于今天";
    static constexpr std::string_view kEndAfterToday = "结束日期不能大于今天";
    static constexpr std::string_view kStartInvalid = "开始日期输入有误";
    static constexpr std::string_view kEndInvalid = "结束日期输入有误";
    static constexpr std::string_view kStartAfterEnd = "开始日期不能大于结束日期";
    static constexpr std::string_view kSpanTooLong = "查询日期不能大于90天";
    // The first failed check of a movement or transfer-record query, or nothing when it may go. `today` is
    // "yyyyMMdd"; the broker "KJQ" has no span limit.
    static std::optional<std::string_view> checkRange(bool hasAccount, bool hasLink, std::string_view begin,
                                                      std::string_view end, std::string_view today,
                                                      std::string_view org);
    // "yyyyMMdd" of a China date; the request form "yyyy/MM/dd" of such a text, nothing when it is no date.
    static std::string fieldText(MarketClock::WallTime moment);
    static std::optional<std::string> Gettime(std::string_view field);

    // --- cell texts ---
    // The stock list's code and name: `master`'s name of the full code, else the reply's.
    static std::string stockCodeText(const KQStockIOOrCashIORowInList& row);
    static std::string stockNameText(const KQStockIOOrCashIORowInList& row,
                                     const StockBaseInfroManager& master);
    // The text of a stock, cash or transfer-record column; empty for the spacer or an unknown identifier.
    static std::string movementCellText(std::string_view identifier, const KQStockIOOrCashIORowInList& row,
                                        const StockBaseInfroManager& master);
    static std::string transferCellText(std::string_view identifier, const KQHistoryTransfer& row);
    static std::string cashBusinessText(const KQStockIOOrCashIORowInList& row);
    static std::string cashStatusText(const KQStockIOOrCashIORowInList& row);
    static std::string transferDirectionText(const KQHistoryTransfer& row);
    // The text of a currency-balance column for a broker; nothing for an identifier the list does not have.
    static std::optional<std::string> currencyCellText(std::string_view identifier,
                                                       const KQCurrencyInlist& row, std::string_view org);
    // The balance columns show their numbers with three decimals and grouping; other texts unchanged.
    static std::string threeDecimals(std::string_view text);

    // --- deposit methods and the ZVQ coded remark ---
    // The method word of a deposit method pop-up title (Chinese, exact), or empty.
    static std::string transferMethod(std::string_view title);
    struct Bank {
        std::string name;
        std::string code;
    };
    static const std::vector<Bank>& zvqBanks();
    // "^^^bank,word,yyyyMMddHHmm00,CNcheque^^^remark": month, day, hour and minute read as integers and
    // written with two digits, the year as its title.
    static std::string zvqRemark(std::string_view bankcode, std::string_view word, std::string_view year,
                                 std::string_view month, std::string_view day, std::string_view hour,
                                 std::string_view minute, std::string_view chequeNo, std::string_view remark);

    // --- WJX account filters ---
    static bool wjxWithdrawRowPasses(const KQBankAccount& row);
    static bool wjxDepositRowPasses(const KQBankAccount& row, std::string_view receivingAccount);

    // --- voucher names ---
    // "yyyyMMddHHmm" of a China moment.
    static std::string voucherStamp(MarketClock::WallTime moment);
    // The remote name of a voucher: prefix (the default form's "D" or none), the account, "_", the stamp,
    // ".", the extension as picked. Built only from safe parts: an account of letters, digits, "-" and "_",
    // a stamp of twelve digits and a picture extension (png, jpg, jpeg, gif in any case); nothing otherwise,
    // so a name can never carry a path.
    static std::optional<std::string> voucherRemoteName(std::string_view prefix, std::string_view account,
                                                        std::string_view stamp, std::string_view extension);
    // The extension of a file name as written ("scan.PNG" gives "PNG"); empty without one.
    static std::string extensionOf(std::string_view fileName);
};

}  // namespace kq
