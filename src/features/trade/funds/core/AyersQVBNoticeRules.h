#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "platform/MarketClock.h"

namespace kq {

class KQBankAccount;

// The rules of the deposit and withdrawal notice forms of the Ayers family and of broker QVB: what an amount,
// a remark, a picture and an account-executive account must be, the method codes, the bank entries, the names
// of the files that go to the broker's file server and the record line. Qt-free; every function is pure.
namespace AyersQVBNoticeRules {

// ---- who gets which form ----
inline constexpr std::string_view kOrgQVB = "QVB";
// The Ayers-family broker with a form of its own.
inline constexpr std::string_view kOrgZVQ = "ZVQ";
bool isAyersNoticeOrg(std::string_view org);
bool isQVBNoticeOrg(std::string_view org);

// ---- amounts ----
enum class AmountCheck { Ok, Empty, NotPositive };
struct CleanAmount {
    AmountCheck check = AmountCheck::Empty;
    std::string amount;  // the typed text with every "," removed
};
// Every "," removed; then the text must be a positive decimal number (digits with at most one point, no
// sign, no exponent), else it is refused: an amount the back office would read as 0 or reject is no notice.
CleanAmount cleanAmount(std::string_view typed);

// ---- remarks ----
// The record line has no escaping: a "|" or a line break would shift or split its fields.
bool isRecordSafeRemark(std::string_view remark);

// ---- pictures ----
// The extension of a picture file the forms take (png, jpg, jpeg, gif, in any letter case), as written in
// the name; nothing for any other file.
std::optional<std::string> voucherExtension(std::string_view fileName);
// The bytes begin as a PNG, JPEG or GIF file does: a file renamed to .png proves nothing.
bool looksLikePicture(ByteView bytes);
// The preview's size aim in KB for a picture of `size` bytes; 0: previewed as it is.
int previewAimKB(size_t size);
inline constexpr size_t kPreviewLargeBytes = 1024000;
inline constexpr size_t kPreviewMediumBytes = 256000;
// "data:image/<ext>;base64,<Base64 without line breaks>", the extension as written.
std::string pictureDataText(std::string_view extension, ByteView bytes);

// ---- file names ----
// The account-executive account names the files on the broker's server: only letters, digits, "_" and "-".
bool isFileSafeAccount(std::string_view aeAccount);
// Local China time of `moment` as "yyyyMMddHHmm".
std::string minuteStamp(MarketClock::WallTime moment);
// "D<ae>_<yyyyMMddHHmm>.<ext>"; nothing when the account or the extension is unsafe.
std::optional<std::string> ayersVoucherName(std::string_view aeAccount, std::string_view stamp,
                                            std::string_view extension);
// "D<ae>_<yyyyMMddHHmm>.csv"; nothing when the account is unsafe.
std::optional<std::string> ayersRecordName(std::string_view aeAccount, std::string_view stamp);
// "<ae>_<yyyyMMddHHmm>.<ext>"; nothing when the account or the extension is unsafe.
std::optional<std::string> qvbVoucherName(std::string_view aeAccount, std::string_view stamp,
                                          std::string_view extension);

// ---- the Ayers deposit record ----
struct RecordFields {
    std::string aeAccount;
    std::string bankName;
    std::string bankId;
    std::string currencyCode;
    std::string tradeAccount;
    std::string method;
    std::string time;  // yyyyMMddHHmm
    std::string remark;
};
// The eight fields joined by "|", no header, no line end.
std::string recordLine(const RecordFields& fields);

// ---- bank accounts ----
// "(<bank_user_id>) <bank_id>": the Ayers entries, and QVB's after a reset or an accepted withdrawal.
std::string bankEntryByNumber(const KQBankAccount& account);
// "<bank_name>, <bank_user_id>": QVB's entries from a bank-account reply.
std::string bankEntryByName(const KQBankAccount& account);
// QVB: the rows of a reply that belong on a page: trade_type "2" on the withdraw page, "1" on the deposit
// page.
std::vector<std::shared_ptr<KQBankAccount>> rowsForPage(
    const std::vector<std::shared_ptr<KQBankAccount>>& rows, bool withdrawPage);
// The first row of a page's own kind; null when there is none.
std::shared_ptr<KQBankAccount> firstRowForPage(const std::vector<std::shared_ptr<KQBankAccount>>& rows,
                                               bool withdrawPage);

// ---- methods and currencies ----
// The method entries, as the string tables' keys.
const std::vector<std::string>& ayersDepositMethods();
const std::vector<std::string>& ayersWithdrawMethods();
const std::vector<std::string>& qvbDepositMethods();
const std::vector<std::string>& qvbWithdrawMethods();
const std::vector<std::string>& qvbCurrencies();
// QVB's access_type for the method shown on a page; "" for any other title.
std::string qvbAccessType(bool withdrawPage, std::string_view method);
// The currency code of a currency entry: 港币 HKD, 人民币 CNY, 美元 USD; empty for others.
std::string currencyCode(std::string_view name);

// ---- dates ----
// Days of a Gregorian month; 0 for a month outside 1...12.
int daysInMonth(int year, int month);

// ---- progress ----
// "上传进度：%.2f" of f × 100 below 1, "上传进度：100" from 1 on.
std::string progressText(double fraction);

}  // namespace AyersQVBNoticeRules

}  // namespace kq
