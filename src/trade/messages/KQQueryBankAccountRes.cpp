/*
 * Reads the registered bank accounts from a reply: the table fills each record from its row, and
 * bankName() then picks the name for the interface language.
 */
#include "trade/messages/KQQueryBankAccountRes.h"

#include "foundation/AppSetting.h"
#include "trade/messages/TradeRowList.h"

#include <array>

namespace kq {
namespace {

using BankAccountRows = TradeRowList<KQBankAccount>;
using BankAccountRecord = KQBankAccount;

constexpr std::array<BankAccountRows::Field, 12> kBankAccountRow{{
    {"bank_user_id", &BankAccountRecord::setBank_user_id},
    {"bank_id", &BankAccountRecord::setBank_id},
    {"bank_name", &BankAccountRecord::setBank_name},
    {"bank_type", &BankAccountRecord::setBank_type},
    {"ccy", &BankAccountRecord::setCcy},
    {"trade_type", &BankAccountRecord::setTrade_type},
    {"bank_account", &BankAccountRecord::setBank_account},
    {"company_code", &BankAccountRecord::setCompany_code},
    {"default_flag", &BankAccountRecord::setDefault_flag},
    {"cust_shortname", &BankAccountRecord::setCust_shortname},
    {"cashwithdraw_way", &BankAccountRecord::setCashwithdraw_way},
    {"cash_limit", &BankAccountRecord::setCash_limit},
}};

// Traditional Chinese and English prefer a non-empty "bank_namebig5", simplified Chinese (or no language
// chosen) a non-empty "bank_namegb"; otherwise "bank_name" stays.
void bankName(BankAccountRecord& account, const TradeXmlElement& row) {
    // Relies on the order of the language constants: values above kLangSimplifiedChinese take the
    // Big5 name, that value and lower ones the GB name. The language is read while parsing, so
    // names already in the list do not follow a later change.
    const char* preferred = AppSetting::defaultSetting().lang() > AppSetting::kLangSimplifiedChinese
                                ? "bank_namebig5"
                                : "bank_namegb";
    auto name = row.attribute(preferred);
    // A row with bank_name "ABC" and an empty "bank_namegb" keeps "ABC" in simplified Chinese;
    // without the empty check the name would be blank.
    if (name && !name->empty()) {
        account.setBank_name(std::move(name));
    }
}

}  // namespace

void KQQueryBankAccountRes::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_list = BankAccountRows::read(root, kBankAccountRow, bankName);
}

}  // namespace kq
