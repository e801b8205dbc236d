#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"

#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

namespace {

constexpr std::array<int16_t, 5> kMessageTypes = {18001, 19005, 18015, 18017, 18019};

// `text` in GB18030 as a zero-filled field of `width` bytes, placed at `target`.
void putGB18030Field(const std::string& text, size_t width, uint8_t* target) {
    ByteWriter field(width);
    field.writeFixedText(text, width, TextEncoding::GB18030);
    std::copy(field.data().begin(), field.data().end(), target);
}

// The head's name field read as GB18030 up to its first zero byte; an undecodable field equals no name.
bool fieldEquals(ByteView field, const std::string& name) {
    ByteReader reader(field);
    const auto text = reader.readOptionalFixedText(field.size(), TextEncoding::GB18030);
    return text && *text == name;
}

}  // namespace

VEZQueryPageSnapShotRequest::VEZQueryPageSnapShotRequest() {
    setReqType(0);
}

void VEZQueryPageSnapShotRequest::setReqType(int64_t reqType) {
    m_reqType = reqType;
    if (reqType >= 0 && reqType < static_cast<int64_t>(kMessageTypes.size())) {
        const int16_t type = kMessageTypes[static_cast<size_t>(reqType)];
        setType(type);
        setResponseType(static_cast<int16_t>(type + 1));
    }
}

bool VEZQueryPageSnapShotRequest::carriesCodeList() const {
    if (m_byType == kByMarketAndCodes) {
        return true;
    }
    return m_byType == kByBlock && m_className &&
           (*m_className == kCustomClassName || *m_className == kCustomClassNameChinese);
}

tagPAGESNAPSHOT VEZQueryPageSnapShotRequest::packedHead() const {
    tagPAGESNAPSHOT head;
    int64_t size = static_cast<int64_t>(tagPAGESNAPSHOT::kSize);
    if (carriesCodeList()) {
        size += static_cast<int64_t>(sizeof(int32_t) + kCodeSize * m_itemCodes.size());
    }
    size += static_cast<int64_t>(sizeof(int32_t));
    head.pkgSize = static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
    head.type = type();
    head.sortID = m_sortID;
    head.cSort = m_isASC ? 1 : 0;
    head.pageFirst = m_pageFirst;
    head.pageCount = m_pageCount;
    head.byType = static_cast<uint8_t>(m_byType & 0xff);

    auto& opt = head.itemClassifyOpt;
    if (m_byType == kByMarket || m_byType == kByMarketAndCodes) {
        opt[0] = m_cGroupCode;
        opt[1] = m_cSecurityType;
        // The Taiwan lists name their board by class name ("WA"), whose first byte lands on the group code.
        if (m_cGroupCode == kTaiwanGroupCode && m_className) {
            putGB18030Field(*m_className, tagPAGESNAPSHOT::kClassNameSize, opt.data());
            opt[1] = m_cSecurityType;
        }
    } else if (m_byType == kByBlock) {
        if (m_className) {
            putGB18030Field(*m_className, tagPAGESNAPSHOT::kClassNameSize, opt.data());
        }
        if (m_groupName) {
            putGB18030Field(*m_groupName, tagPAGESNAPSHOT::kGroupNameSize,
                            opt.data() + tagPAGESNAPSHOT::kClassNameSize);
        }
    }
    return head;
}

Bytes VEZQueryPageSnapShotRequest::toData() const {
    const tagPAGESNAPSHOT head = packedHead();
    if (head.pkgSize == std::numeric_limits<int32_t>::max()) {
        return {};  // a code list no frame can hold
    }
    ByteWriter frame(static_cast<size_t>(head.pkgSize));
    head.writeTo(frame);
    if (carriesCodeList()) {
        frame.writeInt32(static_cast<int32_t>(m_itemCodes.size()));
        for (const std::string& code : m_itemCodes) {
            frame.writeFixedBytes(asBytes(code), kCodeSize);
        }
    }
    frame.writeInt32(0);
    if (m_cGroupCode != kTaiwanGroupCode) {
        return frame.take();
    }
    return TaiwanEnvelope::wrap(frame.data(), static_cast<int32_t>(TaiwanEnvelope::kSize) + head.pkgSize);
}

bool VEZQueryPageSnapShotRequest::isEqualToHead(const tagPAGESNAPSHOT* head) const {
    if (!head) {
        return false;
    }
    if (head->sortID != m_sortID || head->cSort != (m_isASC ? 1 : 0)) {
        return false;
    }
    if (head->pageFirst != m_pageFirst || head->pageCount != m_pageCount) {
        return false;
    }
    if (head->byType != m_byType) {
        return false;
    }
    if (m_byType == kByMarket || m_byType == kByMarketAndCodes) {
        return head->byGroupCode() == m_cGroupCode && head->bySecurityType()[0] == m_cSecurityType;
    }
    if (m_byType == kByBlock) {
        if (m_className && !fieldEquals(head->szClassName(), *m_className)) {
            return false;
        }
        if (m_groupName && !fieldEquals(head->szGroupName(), *m_groupName)) {
            return false;
        }
    }
    return true;
}

}  // namespace kq
