/*
 * Decodes the passport-verification reply in two stages. The type, length and package count are
 * checked against the frame first and the packages are read; only then is the reply object created
 * and filled from a fixed copy of the head. The message is derived last, from the state and
 * identity already stored in the reply.
 */
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"

#include "foundation/VEZServicePackage.h"
#include "marketdata/transport/FixedTextField.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "platform/Bundle.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <array>

namespace kq {
namespace {

// Each offset is the previous one plus its field's width: 10 + 48 = 58, + 4 = 62, + 20 = 82, + 4 =
// 86, + 2 = 88.
constexpr size_t kPassportOffset = 10;
constexpr size_t kReplyPassportWidth = 48;
constexpr size_t kUserTypeOffset = 58;
constexpr size_t kUAPIDOffset = 62;
constexpr size_t kReplyUAPIDWidth = 20;
constexpr size_t kReplyStateOffset = 82;
constexpr size_t kCountOffset = 86;
constexpr size_t kPackagesOffset = 88;

}  // namespace

std::shared_ptr<RDSUAP_VerifyAccountResponse> RDSUAP_VerifyAccountResponse::objectWithData(ByteView frame) {
    if (frame.empty()) {
        return nullptr;
    }
    std::array<uint8_t, kHeadSize> head{};
    std::copy_n(frame.begin(), std::min(frame.size(), head.size()), head.begin());
    ByteReader headReader(head);
    const int32_t length = headReader.readInt32();
    // A frame shorter than six bytes ends here as well: its type is padded with zeros, and neither
    // byte of 30066 (0x7572) is zero.
    if (headReader.readInt16() != kType) {
        return nullptr;
    }
    // The sign is tested first, because a negative length cast to size_t would become huge.
    if (length < 0 || frame.size() < static_cast<size_t>(length)) {
        return nullptr;
    }
    // Clamping the offset keeps subspan() in range for a short frame; the count read then fails
    // and ok() reports it below.
    ByteReader countReader(frame.subspan(std::min(frame.size(), kCountOffset)));
    const int16_t count = countReader.readInt16();
    // A negative count is taken as no packages.
    const size_t packages = count > 0 ? static_cast<size_t>(count) : 0;
    // Two packages, for example, need 88 + 2 * 12 = 112 bytes. This check keeps every subspan() in
    // the loop within the frame.
    if (!countReader.ok() || frame.size() < kPackagesOffset + VEZServicePackage::kRecordSize * packages) {
        return nullptr;
    }
    ServicePackages list;
    for (size_t i = 0; i < packages; ++i) {
        const auto record = frame.subspan(kPackagesOffset + i * VEZServicePackage::kRecordSize,
                                          VEZServicePackage::kRecordSize);
        list.push_back(VEZServicePackage::objectWithSERVICEPACKAGE(record));
    }

    auto reply = VEZBaseResponse::objectWithData<RDSUAP_VerifyAccountResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    // The frame is known to hold at least 88 bytes by now, so the 86-byte copy contains no
    // padding.
    const ByteView view(head);
    reply->setUserPassport(FixedTextField::read(view.subspan(kPassportOffset, kReplyPassportWidth)));
    ByteReader fields(view.subspan(kUserTypeOffset));
    reply->setUserType(fields.readInt32());
    ByteReader stateReader(view.subspan(kReplyStateOffset));
    reply->setResponseState(stateReader.readInt32());
    // The identity is read as a terminated text: a field of 20 non-zero bytes has no terminator and gives
    // none at first, and then the server's meaning is its first 19 bytes.
    const auto uapField = view.subspan(kUAPIDOffset, kReplyUAPIDWidth);
    if (std::find(uapField.begin(), uapField.end(), uint8_t{0}) != uapField.end()) {
        reply->setUapID(FixedTextField::read(uapField));
    }
    reply->setServicePackages(std::move(list));
    if (!reply->hasUapID()) {
        reply->setUapID(FixedTextField::read(view.subspan(kUAPIDOffset, kReplyUAPIDWidth - 1)));
    }
    // Must follow the state and both attempts at the identity: with state 0, an earlier call would
    // report a full 20-byte identity as empty.
    reply->setMsg(reply->getResponseMsg());
    return reply;
}

std::string RDSUAP_VerifyAccountResponse::getResponseMsg() const {
    if (m_responseState == 0) {
        return hasUapID() ? std::string("pass") : LocalizedString("服务器返回通行证ID为空");
    }
    return LocalizedString(VEZLoginResponse::stateText(m_responseState));
}

}  // namespace kq
