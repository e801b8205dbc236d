/*
 * Builds a traded-security item from either of two row layouts and looks up its name on demand.
 * Both layouts start with the code and the share count; the short one stops there.
 */
#include "marketdata/messages/history/RDSBROKERTRADEITEMResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/messages/history/KQReferenceNames.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {


}  // namespace

std::shared_ptr<RDSBROKERTRADEITEMResponse> RDSBROKERTRADEITEMResponse::objectWithItem(ByteView row) {
    if (row.size() < kItemSize) {
        return nullptr;
    }
    ByteReader reader(row);
    auto item = std::make_shared<RDSBROKERTRADEITEMResponse>();
    item->m_itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    item->m_fShare = reader.readFloat();
    item->m_fTurnover = reader.readFloat();
    item->m_fTurnoverRatio = reader.readFloat();
    // The average is not in the row: a turnover of 25000 over 1000 shares gives 25. Both operands
    // must be read before this line.
    item->m_fAverage = item->m_fTurnover / item->m_fShare;
    item->m_fPrvClose = reader.readFloat();
    return item;
}

std::shared_ptr<RDSBROKERTRADEITEMResponse> RDSBROKERTRADEITEMResponse::objectWithSTOCKITEMREC(ByteView row) {
    if (row.size() < kStockItemRecSize) {
        return nullptr;
    }
    ByteReader reader(row);
    // The fields that this row lacks keep their default of 0, so a 0 turnover or price here means
    // not sent.
    auto item = std::make_shared<RDSBROKERTRADEITEMResponse>();
    item->m_itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    item->m_fShare = reader.readFloat();
    return item;
}

// The raw pointer serves only this one lookup and is not kept.
std::string RDSBROKERTRADEITEMResponse::nameof() const {
    return nameof(KQReferenceNames::installed().get());
}

// Null names, an absent code and an empty code all return before the lookup; a code without a name
// gives the same empty string.
std::string RDSBROKERTRADEITEMResponse::nameof(const KQReferenceNames* names) const {
    if (!names || !m_itemCode || m_itemCode->empty()) {
        return {};
    }
    return names->stockNameOfCode(*m_itemCode).value_or(std::string());
}

std::string RDSBROKERTRADEITEMResponse::description() const {
    return fmt::format("{} share {} turnover {} average {} ratio {} close {}",
                       m_itemCode.value_or(std::string()), m_fShare, m_fTurnover, m_fAverage,
                       m_fTurnoverRatio, m_fPrvClose);
}

}  // namespace kq
