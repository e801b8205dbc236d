/*
 * Reads the reply's sub-account rows into the record list through a table that pairs each
 * attribute with its setter. When readEnvelope returns false, parsing stops there and the list
 * from an earlier reply stays as it was.
 */
#include "trade/messages/ResQueryAccountInfor.h"

#include "trade/messages/TradeRowList.h"

#include <array>

namespace kq {
namespace {

using SubAccountRows = TradeRowList<TradeStuctData>;
using SubAccountRecord = TradeStuctData;

constexpr std::array<SubAccountRows::Field, 10> kSubAccountRow{{
    {"name_chs", &SubAccountRecord::setName_chs},
    {"name_cht", &SubAccountRecord::setName_cht},
    {"name_eng", &SubAccountRecord::setName_eng},
    {"account", &SubAccountRecord::setAccount},
    {"contact", &SubAccountRecord::setContact},
    {"phone", &SubAccountRecord::setPhone},
    {"fax", &SubAccountRecord::setFax},
    {"email", &SubAccountRecord::setEmail},
    {"account_type", &SubAccountRecord::setAccount_type},
    {"open_date", &SubAccountRecord::setOpen_date},
}};

}  // namespace

void ResQueryAccountInfor::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    // Assigns a newly read list, so nothing of the previous one is merged in.
    m_records = SubAccountRows::read(root, kSubAccountRow);
}

}  // namespace kq
