/*
 * Turns the fields set on a bank transfer request into its XML document, and masks that text for
 * the log. The transfer and login values go in through addElements(), the voucher, payee and
 * company values into one "extra" child added after them.
 */
#include "trade/messages/KQBankTransferReq.h"

namespace kq {

Bytes KQBankTransferReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"ae", &m_ae},
                       {"user_id", &user_id()},
                       {"password", &password()},
                       {"session", &session()},
                       {"bank_id", &m_bank_id},
                       {"bank_type", &m_bank_type},
                       {"bank_user_id", &m_bank_user_id},
                       {"bank_user_pwd", &m_bank_user_pwd},
                       {"transfer_type", &m_transfer_type},
                       {"ccy_code", &m_ccy_code},
                       {"amount", &m_amount},
                       {"remark", &m_remark}});
    // Added without a check of the values, so "extra" is there even for a transfer with no voucher
    // or cheque.
    root.addChild(extraElement({{"scan_account", &m_scan_account},
                                {"file_name", &m_file_name},
                                {"file_length", &m_file_length},
                                {"base64_code", &m_base64_code},
                                {"file_path", &m_file_path},
                                {"cheque_no", &m_cheque_no},
                                {"payee", &m_payee},
                                {"check_effective_date", &m_check_effective_date},
                                {"cn_name", &m_cn_name},
                                {"en_name", &m_en_name},
                                {"access_type", &m_access_type},
                                {"company_id", &m_company_id},
                                {"bank_corp", &m_bank_corp}}));
    return finish(root);
}

std::string KQBankTransferReq::maskedForLog(std::string text) const {
    // The picture is cut to its length before the bank password is looked for, so maskSecret()
    // does not go over the whole Base64 text.
    text = base64LengthOnly(BaseReq::maskedForLog(std::move(text)), "base64_code");
    // Works from the password this object holds, so the text must come from the same request.
    return maskSecret(std::move(text), m_bank_user_pwd);
}

}  // namespace kq
