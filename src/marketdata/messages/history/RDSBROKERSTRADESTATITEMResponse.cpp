/*
 * Parses one fixed-size broker row into a reply and formats it as text.
 */
#include "marketdata/messages/history/RDSBROKERSTRADESTATITEMResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {


}  // namespace

std::shared_ptr<RDSBROKERSTRADESTATITEMResponse> RDSBROKERSTRADESTATITEMResponse::objectWithData(
    ByteView data) {
    if (data.size() < kRowSize) {
        return nullptr;
    }
    // The fields are read into locals first, so a failed read returns before any reply is made.
    ByteReader reader(data);
    auto brokerCode = reader.readOptionalFixedText(HistoryWire::kBrokerCodeSize, TextEncoding::UTF8);
    const float buy = reader.readFloat();
    const float sell = reader.readFloat();
    if (reader.failed()) {
        return nullptr;
    }
    // The base parse needs 6 bytes, which the size check above already ensures, so the result is
    // used without a null test.
    auto row = VEZBaseResponse::objectWithData<RDSBROKERSTRADESTATITEMResponse>(data);
    row->m_brokerCode = std::move(brokerCode);
    row->m_fBuy = buy;
    row->m_fSell = sell;
    return row;
}

// An absent code prints as empty text.
std::string RDSBROKERSTRADESTATITEMResponse::description() const {
    return fmt::format("{} buy {} sell {}", m_brokerCode.value_or(std::string()), m_fBuy, m_fSell);
}

}  // namespace kq
