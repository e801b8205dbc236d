/*
 * Turns typed amounts, picture bytes, account names and bank rows into the text a notice carries,
 * and reports a refusal as a check value, an empty optional or an empty string. Picture names pass
 * an account check and an extension check before they are joined. QVB's two method tables supply
 * both the entries shown and the codes looked up, so an entry and its code are edited in one
 * place. The functions keep no state beyond constant lists built on first use.
 */
#include "features/trade/funds/core/AyersQVBNoticeRules.h"

#include "platform/Bundle.h"
#include "platform/Crypto.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/KQBankAccount.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace kq::AyersQVBNoticeRules {

namespace {

// The ranges are spelled out because isalnum follows the locale and is undefined for negative char
// values; the bytes of multi-byte UTF-8 letters are refused here.
bool isAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower takes an int that must fit unsigned char, so the lambda's parameter type keeps
    // non-ASCII bytes from arriving as negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(ByteView bytes, std::initializer_list<uint8_t> head) {
    // The size test comes first so that std::equal cannot read past the end of a file shorter than
    // the signature.
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

// The reference points into the argument or at a shared empty string; with a temporary argument it
// must be used within the same expression.
const std::string& textOr(const std::optional<std::string>& value) {
    static const std::string empty;
    return value ? *value : empty;
}

struct MethodCode {
    std::string_view method;
    std::string_view code;
};
// Row order is the order of the entries shown. Codes do not follow position (the fourth row has
// "5"), so they are looked up by title, not by index.
constexpr std::array<MethodCode, 5> kQVBDepositCodes{
    {{"银行转账", "0"}, {"支票", "1"}, {"现金", "2"}, {"内部转账", "5"}, {"基金转账", "7"}}};
constexpr std::array<MethodCode, 2> kQVBWithdrawCodes{
    {{"本地现金转账(需收取$35手续费及其他银行费用)", "2"}, {"代存入支票", "3"}}};

}  // namespace

bool isAyersNoticeOrg(std::string_view org) {
    return !org.empty() && org != kOrgZVQ && TraderTools::isAyers(org);
}

bool isQVBNoticeOrg(std::string_view org) {
    return org == kOrgQVB;
}

// The cleaned text is returned even when refused. "1,234.50" gives "1234.50" and Ok, "," gives
// Empty, and "0.00", "1.2.3" and "-5" give NotPositive.
CleanAmount cleanAmount(std::string_view typed) {
    CleanAmount out;
    out.amount.reserve(typed.size());
    for (const char c : typed) {
        if (c != ',') out.amount.push_back(c);
    }
    if (out.amount.empty()) {
        out.check = AmountCheck::Empty;
        return out;
    }
    size_t points = 0;
    bool nonZeroDigit = false;
    bool digit = false;
    for (const char c : out.amount) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            nonZeroDigit = nonZeroDigit || c != '0';
        } else {
            digit = false;
            points = 2;  // anything else makes it no number
            break;
        }
    }
    // Positivity is judged from the digits without converting to a number, so a long amount can
    // neither overflow nor round to zero: "0.001" passes.
    out.check = points <= 1 && digit && nonZeroDigit ? AmountCheck::Ok : AmountCheck::NotPositive;
    return out;
}

bool isRecordSafeRemark(std::string_view remark) {
    return remark.find_first_of("|\r\n") == std::string_view::npos;
}

std::optional<std::string> voucherExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // Refuses a name with no dot or with nothing after the last one. Only the part after the last
    // dot counts, so "scan.old.PNG" gives "PNG".
    if (dot == std::string_view::npos || dot + 1 >= fileName.size()) {
        return std::nullopt;
    }
    const std::string_view extension = fileName.substr(dot + 1);
    const std::string lowered = lower(extension);
    if (lowered == "png" || lowered == "jpg" || lowered == "jpeg" || lowered == "gif") {
        return std::string(extension);
    }
    return std::nullopt;
}

// "GIF8" is the common start of GIF87a and GIF89a. The JPEG test stops after three bytes because
// the fourth differs between JPEG variants.
bool looksLikePicture(ByteView bytes) {
    return startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}) ||
           startsWith(bytes, {0xff, 0xd8, 0xff}) || startsWith(bytes, {'G', 'I', 'F', '8'});
}

// Both limits are exclusive: 1024000 bytes still aims at 100 KB and 1024001 at 250, while exactly
// 256000 bytes is left as it is.
int previewAimKB(size_t size) {
    if (size > kPreviewLargeBytes) return 250;
    if (size > kPreviewMediumBytes) return 100;
    return 0;
}

std::string pictureDataText(std::string_view extension, ByteView bytes) {
    return "data:image/" + std::string(extension) + ";base64," + Crypto::base64Encode(bytes);
}

bool isFileSafeAccount(std::string_view aeAccount) {
    // all_of is true for an empty range, hence the separate test. Refusing "/" and "." keeps the
    // account from adding a path or a second extension to the name.
    return !aeAccount.empty() && std::all_of(aeAccount.begin(), aeAccount.end(), [](char c) {
        return isAsciiLetterOrDigit(c) || c == '_' || c == '-';
    });
}

std::string minuteStamp(MarketClock::WallTime moment) {
    const int32_t date = MarketClock::today(moment);
    const int32_t time = MarketClock::timeOfDay(moment);
    char text[32];
    // Dividing by 100 drops the seconds and the padding restores a leading zero: date 20240305
    // with time 93045 gives "202403050930".
    std::snprintf(text, sizeof text, "%08d%04d", date, time / 100);
    return text;
}

namespace {

std::optional<std::string> pictureName(std::string_view prefix, std::string_view aeAccount,
                                       std::string_view stamp, std::string_view extension) {
    // voucherExtension expects a whole file name, so "x." is put in front; an empty extension
    // leaves "x." and is refused. Prefix "D", account "A12", stamp "202403050930" and "png" give
    // "DA12_202403050930.png".
    if (!isFileSafeAccount(aeAccount) || !voucherExtension("x." + std::string(extension))) {
        return std::nullopt;
    }
    return std::string(prefix) + std::string(aeAccount) + "_" + std::string(stamp) + "." +
           std::string(extension);
}

}  // namespace

std::optional<std::string> ayersVoucherName(std::string_view aeAccount, std::string_view stamp,
                                            std::string_view extension) {
    return pictureName("D", aeAccount, stamp, extension);
}

std::optional<std::string> ayersRecordName(std::string_view aeAccount, std::string_view stamp) {
    // The account is checked here directly because pictureName would refuse "csv" as an extension.
    if (!isFileSafeAccount(aeAccount)) {
        return std::nullopt;
    }
    return "D" + std::string(aeAccount) + "_" + std::string(stamp) + ".csv";
}

std::optional<std::string> qvbVoucherName(std::string_view aeAccount, std::string_view stamp,
                                          std::string_view extension) {
    return pictureName("", aeAccount, stamp, extension);
}

// Fields are told apart by position alone, so their order is part of the format, and an empty
// field still keeps its separator.
std::string recordLine(const RecordFields& f) {
    return f.aeAccount + "|" + f.bankName + "|" + f.bankId + "|" + f.currencyCode + "|" + f.tradeAccount +
           "|" + f.method + "|" + f.time + "|" + f.remark;
}

std::string bankEntryByNumber(const KQBankAccount& account) {
    return "(" + textOr(account.bank_user_id()) + ") " + textOr(account.bank_id());
}

std::string bankEntryByName(const KQBankAccount& account) {
    return textOr(account.bank_name()) + ", " + textOr(account.bank_user_id());
}

// Null rows and rows without a trade_type belong to neither page. The reply's order is kept, which
// decides what firstRowForPage returns.
std::vector<std::shared_ptr<KQBankAccount>> rowsForPage(
    const std::vector<std::shared_ptr<KQBankAccount>>& rows, bool withdrawPage) {
    const std::string_view kind = withdrawPage ? "2" : "1";
    std::vector<std::shared_ptr<KQBankAccount>> out;
    for (const auto& row : rows) {
        if (row && row->trade_type() && *row->trade_type() == kind) out.push_back(row);
    }
    return out;
}

std::shared_ptr<KQBankAccount> firstRowForPage(const std::vector<std::shared_ptr<KQBankAccount>>& rows,
                                               bool withdrawPage) {
    const auto page = rowsForPage(rows, withdrawPage);
    return page.empty() ? nullptr : page.front();
}

const std::vector<std::string>& ayersDepositMethods() {
    static const std::vector<std::string> methods = {"支票"};
    return methods;
}

const std::vector<std::string>& ayersWithdrawMethods() {
    static const std::vector<std::string> methods = {"现金", "转账", "支票", "其他"};
    return methods;
}

const std::vector<std::string>& qvbDepositMethods() {
    static const std::vector<std::string> methods = [] {
        std::vector<std::string> out;
        for (const auto& row : kQVBDepositCodes)
            out.emplace_back(row.method);
        return out;
    }();
    return methods;
}

const std::vector<std::string>& qvbWithdrawMethods() {
    static const std::vector<std::string> methods = [] {
        std::vector<std::string> out;
        for (const auto& row : kQVBWithdrawCodes)
            out.emplace_back(row.method);
        return out;
    }();
    return methods;
}

const std::vector<std::string>& qvbCurrencies() {
    static const std::vector<std::string> currencies = {"港币", "人民币", "美元"};
    return currencies;
}

// The page must pick the table first, because code "2" stands for 现金 among deposits but for the
// local cash transfer among withdrawals. The lookup takes `auto` since the two arrays differ in
// size.
std::string qvbAccessType(bool withdrawPage, std::string_view method) {
    const auto find = [&](const auto& table) -> std::string {
        for (const auto& row : table) {
            if (row.method == method) return std::string(row.code);
        }
        return {};
    };
    return withdrawPage ? find(kQVBWithdrawCodes) : find(kQVBDepositCodes);
}

// The name is used as a string-table key, and its localized text is what gets mapped to a code.
std::string currencyCode(std::string_view name) {
    return TraderTools::getNameToCurrencytype(LocalizedString(std::string(name)));
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This guard also protects the array index below. Century years are leap only when divisible
    // by 400: February has 28 days in 1900 and 29 in 2000.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<size_t>(month - 1)];
}

std::string progressText(double fraction) {
    // The finished text has no decimals, while 0.4567 shows as 45.67.
    if (fraction >= 1.0) return "上传进度：100";
    char text[64];
    std::snprintf(text, sizeof text, "上传进度：%.2f", fraction * 100.0);
    return text;
}

}  // namespace kq::AyersQVBNoticeRules
