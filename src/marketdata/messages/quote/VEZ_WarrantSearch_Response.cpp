/*
 * Turns a warrant search reply frame into a response object, or into null when the frame is too
 * short for what it announces. The count is checked against the frame's size before an entry is
 * read, and the base class's objectWithData must yield the object before the echoed fields and the
 * code list are set on it.
 */
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"

#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kStockCodeOffset = 6;
constexpr size_t kCountOffset = 113;

// A 9-byte code entry whose ninth byte never belongs to the text.
std::optional<std::string> readCode(ByteView frame, size_t offset) {
    ByteReader reader(frame.subspan(offset, VEZ_WarrantSearch_Response::kCodeTextSize));
    return reader.readOptionalFixedText(VEZ_WarrantSearch_Response::kCodeTextSize, TextEncoding::UTF8);
}

}  // namespace

std::shared_ptr<VEZ_WarrantSearch_Response> VEZ_WarrantSearch_Response::objectWithData(ByteView frame) {
    if (frame.size() < kMinSize) {
        return nullptr;
    }
    ByteReader countReader(frame.subspan(kCountOffset, sizeof(int32_t)));
    const int32_t count = countReader.readInt32();
    std::vector<std::string> itemCodes;
    if (count > 0) {
        // Computed in 64 bits so that a huge count cannot wrap round to a small size: 3 codes need
        // 117 + 3 * 9 = 144 bytes.
        const uint64_t needed = kMinSize + uint64_t{kCodeEntrySize} * static_cast<uint64_t>(count);
        if (frame.size() < needed) {
            return nullptr;
        }
        itemCodes.reserve(static_cast<size_t>(count));
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            if (auto code = readCode(frame, kMinSize + i * kCodeEntrySize)) {
                itemCodes.push_back(std::move(*code));
            }
        }
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_WarrantSearch_Response>(frame);
    if (!reply) {
        return nullptr;
    }
    // An underlying that does not decode becomes an empty string; it does not reject the frame.
    reply->setStockCode(readCode(frame, kStockCodeOffset).value_or(""));
    reply->setWarrantType(static_cast<char>(frame[kWarrantTypeOffset]));
    reply->setItemCodes(std::move(itemCodes));
    return reply;
}

}  // namespace kq
