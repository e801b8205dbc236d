#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/tagPAGESNAPSHOT.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// A window of a sorted quote list: rows pageFirst.. of the securities chosen by byType, sorted by sortID.
// The kind (reqType 0..4) picks the message type 18001, 19005, 18015, 18017 or 18019 and with its reply type
// (one higher) the row layout of the reply. Frames carry no request id, so a screen keeps its last request
// and takes a reply only when isEqualToHead() says the echoed head is this request's.
//
// Frame: the 86-byte tagPAGESNAPSHOT head; then, for selection kind 3 or a "custom"/"自定义" block, int32 n
// and n 9-byte UTF-8 codes; then an int32 0. Taiwan lists (group code 'W') go in the 8-byte envelope
// (int32 8 + frame length, int16 120, int16 1).
class VEZQueryPageSnapShotRequest : public VEZBaseRequest {
public:
    // Selection kinds (byType).
    static constexpr int16_t kByMarket = 1;
    static constexpr int16_t kByBlock = 2;
    static constexpr int16_t kByMarketAndCodes = 3;

    static constexpr int32_t kNoSortID = -1;
    static constexpr int16_t kDefaultPageCount = 20;
    static constexpr size_t kCodeSize = 9;
    // Class names that make a block selection carry the request's own code list.
    static constexpr std::string_view kCustomClassName = "custom";
    static constexpr std::string_view kCustomClassNameChinese = "自定义";
    static constexpr uint8_t kTaiwanGroupCode = 'W';

    VEZQueryPageSnapShotRequest();

    // The whole frame, wrapped in the Taiwan envelope for group code 'W'.
    Bytes toData() const override;

    // The head as toData() packs it (pkgSize included), without the envelope.
    tagPAGESNAPSHOT packedHead() const;

    // True when the echoed head describes this request: sortID, sort order, page window, selection kind,
    // then the market letter and security type (kinds 1 and 3) or the names that are set (kind 2). Type,
    // pkgSize and the code list are not compared. False for null.
    bool isEqualToHead(const tagPAGESNAPSHOT* head) const;

    int64_t reqType() const { return m_reqType; }
    // Kinds 0..4 also set the message and reply types; other kinds leave both as they were.
    void setReqType(int64_t reqType);
    int32_t sortID() const { return m_sortID; }
    void setSortID(int32_t value) { m_sortID = value; }
    bool isASC() const { return m_isASC; }
    void setIsASC(bool value) { m_isASC = value; }
    int16_t pageFirst() const { return m_pageFirst; }
    void setPageFirst(int16_t value) { m_pageFirst = value; }
    int16_t pageCount() const { return m_pageCount; }
    void setPageCount(int16_t value) { m_pageCount = value; }
    // Sent as its low byte.
    int16_t byType() const { return m_byType; }
    void setByType(int16_t value) { m_byType = value; }
    uint8_t cGroupCode() const { return m_cGroupCode; }
    void setCGroupCode(uint8_t value) { m_cGroupCode = value; }
    uint8_t cSecurityType() const { return m_cSecurityType; }
    void setCSecurityType(uint8_t value) { m_cSecurityType = value; }
    // Unset names are neither packed nor compared; an empty one is packed as zeros and must match an empty
    // field.
    const std::optional<std::string>& className() const { return m_className; }
    void setClassName(std::optional<std::string> value) { m_className = std::move(value); }
    const std::optional<std::string>& groupName() const { return m_groupName; }
    void setGroupName(std::optional<std::string> value) { m_groupName = std::move(value); }
    const std::vector<std::string>& itemCodes() const { return m_itemCodes; }
    void setItemCodes(std::vector<std::string> value) { m_itemCodes = std::move(value); }
    // The block's name as the screen shows it; never packed.
    const std::string& BlockName() const { return m_BlockName; }
    void setBlockName(std::string value) { m_BlockName = std::move(value); }

private:
    bool carriesCodeList() const;

    int64_t m_reqType = 0;
    int32_t m_sortID = kNoSortID;
    bool m_isASC = true;
    int16_t m_pageFirst = 0;
    int16_t m_pageCount = kDefaultPageCount;
    int16_t m_byType = kByBlock;
    uint8_t m_cGroupCode = 0;
    uint8_t m_cSecurityType = 0;
    std::optional<std::string> m_className = std::string(kCustomClassName);
    std::optional<std::string> m_groupName = std::string();
    std::vector<std::string> m_itemCodes;
    std::string m_BlockName;
};

}  // namespace kq
