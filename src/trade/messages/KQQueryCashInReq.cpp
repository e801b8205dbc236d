/*
 * Writes the deposit notice and shortens its voucher picture for the log. The notice's own values
 * are elements of the root, while transfer method and picture are attributes of "extra".
 */
#include "trade/messages/KQQueryCashInReq.h"

namespace kq {

Bytes KQQueryCashInReq::toData() const {
    TradeXmlElement root = rootElement(kRoot);
    addElements(root, {{"bank_user_id", &m_bank_user_id},
                       {"bank_acc", &m_bank_acc},
                       {"amount", &m_amount},
                       {"ae", &m_ae},
                       {"session", &session()},
                       {"access_type", &m_access_type},
                       {"user_id", &user_id()},
                       {"ccy_code", &m_ccy_code},
                       {"bank_id", &m_bank_id},
                       {"password", &password()},
                       {"remark", &m_remark},
                       {"date", &m_date},
                       {"time", &m_time}});
    // Filled by hand so that unset and empty values can be left out one by one; with neither value
    // set, an "extra" without attributes is still sent.
    TradeXmlElement extra = elementWithName("extra");
    for (const auto& [name, value] :
         {std::pair{"transfer_method", &m_transfer_method}, std::pair{"iasia_img_file", &m_iasia_img_file}}) {
        // The pair holds a pointer to an optional: the first star reaches the optional, the second
        // its text, which is valid only after has_value().
        if (value->has_value() && !(*value)->empty()) {
            extra.addAttribute(name, **value);
        }
    }
    root.addChild(std::move(extra));
    return finish(root);
}

std::string KQQueryCashInReq::maskedForLog(std::string text) const {
    return base64LengthOnly(BaseReq::maskedForLog(std::move(text)), "iasia_img_file");
}

}  // namespace kq
