/*
 * Builds the warrant search frame from an item code, an optional issuer and a set of conditions.
 * The warrant type and call/put flag are held both as members and inside the condition set;
 * packing reads the set alone, so whatever was written there last is what gets sent.
 */
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "platform/ByteWriter.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <optional>

namespace kq {
namespace {

void writeRange(ByteWriter& writer, float lower, float upper) {
    writer.writeFloat(lower);
    writer.writeFloat(upper);
}

// The order and widths of these writes are the wire layout: 1 + 3 × 4 + 10 × 8 = 93 bytes. Moving
// one line shifts the fields around it.
void writeConditions(ByteWriter& writer, const WarrantsAnlyOpt& opt) {
    writer.writeInt8(static_cast<int8_t>(opt.cWarrantType));
    writer.writeInt32(opt.flagCallPut);
    writer.writeInt32(opt.nTimeRelay);
    writer.writeInt32(opt.nMoneyness);
    writeRange(writer, opt.fMoneyVal1, opt.fMoneyVal2);
    writeRange(writer, opt.fYJ1, opt.fYJ2);
    writeRange(writer, opt.fYsbf1, opt.fYsbf2);
    writeRange(writer, opt.fDelta1, opt.fDelta2);
    writeRange(writer, opt.fHgbl1, opt.fHgbl2);
    writeRange(writer, opt.fYxgg1, opt.fYxgg2);
    writeRange(writer, opt.fXsj1, opt.fXsj2);
    writeRange(writer, opt.fShj1, opt.fShj2);
    writeRange(writer, opt.fShjc1, opt.fShjc2);
    writeRange(writer, opt.fGgbl1, opt.fGgbl2);
}

// The issuer in GB18030, shortened by whole characters until it fits its field: a character cut in half
// would be a different, or no, issuer on the server.
std::optional<Bytes> issueThatFits(std::string issue, Error* error) {
    while (true) {
        auto encoded = TextCodec::encode(issue, TextEncoding::GB18030, error);
        if (!encoded || encoded->size() <= VEZ_WarrantSearch_Request::kIssueSize) {
            return encoded;
        }
        // The text is UTF-8 here, so bytes of the form 10xxxxxx continue a character. The loop
        // steps back to the last character's lead byte and the resize then drops that character
        // whole: in a 6-byte text of two 3-byte characters, end goes 5, 4, 3.
        size_t end = issue.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(issue[end]) & 0xC0) == 0x80) {
            --end;
        }
        issue.resize(end);
    }
}

}  // namespace

VEZ_WarrantSearch_Request::VEZ_WarrantSearch_Request() {
    setType(kType);
    setResponseType(kResponseType);
    initWAOpt();
}

std::shared_ptr<VEZ_WarrantSearch_Request> VEZ_WarrantSearch_Request::requestWithStockCode(
    std::string itemCode) {
    auto request = std::make_shared<VEZ_WarrantSearch_Request>();
    request->setItemCode(std::move(itemCode));
    return request;
}

// Puts the conditions back to their defaults but carries over the type and call/put flag held in
// the members.
void VEZ_WarrantSearch_Request::initWAOpt() {
    m_WAOpt = WarrantsAnlyOpt{};
    m_WAOpt.cWarrantType = m_cType;
    m_WAOpt.flagCallPut = m_flagCallPut;
}

void VEZ_WarrantSearch_Request::setWarrantsAnlyOpt(const WarrantsAnlyOpt* opt) {
    // Null leaves the conditions as they are. A given set also replaces the type and flag inside
    // m_WAOpt but not the two members, so a later initWAOpt brings the members' values back.
    if (opt) {
        m_WAOpt = *opt;
    }
}

void VEZ_WarrantSearch_Request::setCType(char cType) {
    m_cType = cType;
    m_WAOpt.cWarrantType = cType;
}

void VEZ_WarrantSearch_Request::setFlagCallPut(int32_t flagCallPut) {
    m_flagCallPut = flagCallPut;
    m_WAOpt.flagCallPut = flagCallPut;
}

Bytes VEZ_WarrantSearch_Request::toData() const {
    ByteWriter writer(kSize);
    writer.writeInt32(static_cast<int32_t>(kSize));
    writer.writeInt16(type());
    writer.writeFixedBytes(asBytes(m_itemCode), kItemCodeSize);

    Bytes issueBytes;
    if (!m_issue.empty()) {
        // Conversion comes before the fitting, so the size limit is tested on the text that is
        // actually sent.
        const std::string issue = AppSetting::defaultSetting().lang() == AppSetting::kLangTraditionalChinese
                                      ? OBCConvertor::getInstance().t2s(m_issue)
                                      : m_issue;
        Error error;
        if (auto encoded = issueThatFits(issue, &error)) {
            issueBytes = std::move(*encoded);
        } else {
            // The field stays zero: the search then runs without an issuer condition.
            KQ_LOG_WARN("warrant search: issuer not packed: {}", error.description);
        }
    }
    writer.writeFixedBytes(issueBytes, kIssueSize);
    writeConditions(writer, m_WAOpt);
    return writer.take();
}

}  // namespace kq
