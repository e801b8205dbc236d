#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"

namespace kq {

namespace {

constexpr size_t kRowSize = SnapShotInternet::kSnapShotInternetSize;

}  // namespace

std::optional<size_t> VEZQueryPageSnapShotResponse::rowStride(int16_t replyType) {
    switch (replyType) {
    case kTypePlain:
        return kRowSize;
    case kTypeShareInMarket:
        return SnapShotInternet::kSnapShotInternetExtSize;
    case kTypeFinance:
        return kRowSize + SnapShotInternet::kInternetExt2Size;
    case kTypeFinanceTicks:
        return kRowSize + SnapShotInternet::kInternetExt3Size;
    case kTypeBlockIndex:
        return kRowSize + SnapShotInternet_BlockIndex::kBreadthSize +
               SnapShotInternet_BlockIndex::kMoneyFlowSize;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<VEZQueryPageSnapShotResponse> VEZQueryPageSnapShotResponse::objectWithData(ByteView frame) {
    if (frame.size() < tagPAGESNAPSHOT::kSize) {
        return nullptr;
    }
    const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(frame);
    const auto stride = rowStride(head.type);
    if (!stride) {
        return nullptr;
    }
    const size_t count = head.pageCount > 0 ? static_cast<size_t>(head.pageCount) : 0;
    // pageCount is an int16, so this product cannot overflow; nothing is allocated before the check.
    if (frame.size() - tagPAGESNAPSHOT::kSize < count * *stride) {
        return nullptr;
    }

    std::vector<std::shared_ptr<SnapShotInternet>> snapShots;
    std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>> blockIndexRows;
    std::vector<std::string> codes;
    for (size_t index = 0; index < count; ++index) {
        const ByteView element = frame.subspan(tagPAGESNAPSHOT::kSize + index * *stride, *stride);
        const ByteView row = element.first(kRowSize);
        const ByteView trailer = element.subspan(kRowSize);
        std::shared_ptr<SnapShotInternet> made;
        switch (head.type) {
        case kTypePlain:
            made = SnapShotInternet::objectWithSnapShotInternet(row);
            break;
        case kTypeShareInMarket:
            made = SnapShotInternet::objectWithSnapShotInternetEXT(element);
            break;
        case kTypeFinance:
            made = SnapShotInternet::objectWithSnapShotInternetExt2(row, trailer);
            break;
        case kTypeFinanceTicks:
            made = SnapShotInternet::objectWithSnapShotInternetExt3(row, trailer);
            break;
        case kTypeBlockIndex: {
            auto blockRow = SnapShotInternet_BlockIndex::objectWithSnapShotInternet(
                row, trailer.first(SnapShotInternet_BlockIndex::kBreadthSize),
                trailer.subspan(SnapShotInternet_BlockIndex::kBreadthSize));
            if (blockRow) {
                blockIndexRows.push_back(blockRow);
            }
            made = std::move(blockRow);
            break;
        }
        default:
            break;
        }
        if (!made) {
            // The length was checked for whole rows, so a factory has no reason to refuse one.
            return nullptr;
        }
        if (head.type != kTypeBlockIndex) {
            snapShots.push_back(made);
        }
        if (!made->itemCode().empty()) {
            codes.push_back(made->itemCode());
        }
    }

    auto reply = VEZBaseResponse::objectWithData<VEZQueryPageSnapShotResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    if (head.type == kTypeBlockIndex) {
        reply->m_snapShots_blockIndex = std::move(blockIndexRows);
    } else {
        reply->m_snapShots = std::move(snapShots);
    }
    reply->m_itemCodes = std::move(codes);
    reply->m_head = head;
    return reply;
}

}  // namespace kq
