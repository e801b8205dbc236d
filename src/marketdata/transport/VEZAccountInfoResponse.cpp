/*
 * Decodes an account reply in two stages: the type in the head selects a layout, then a single
 * reader walks the body by that layout. A type without a layout yields null silently, while a
 * known type that does not fit its layout is logged and yields null.
 */
#include "marketdata/transport/VEZAccountInfoResponse.h"

#include "foundation/VEZServicePackage.h"
#include "marketdata/transport/FixedTextField.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"
#include "platform/Log.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

// What differs between the layouts. The minimum counts the fixed part and the slots: 6 + 4 + 30 +
// 1 + 1 + 2 = 44, and 5 slots of 12 bytes bring it to 104; with a 64-byte passport and no slots it
// is 78.
struct Form {
    size_t passportWidth;
    size_t minimumSize;
    size_t slots;       // 0: as many records as announced
    size_t recordSize;  // 12 or 13
};

std::optional<Form> formOf(int16_t type) {
    switch (type) {
    case VEZAccountInfoResponse::kTypeAccount:
    case VEZAccountInfoResponse::kTypeAccount2:
        return Form{30, 104, 5, VEZServicePackage::kRecordSize};
    case VEZAccountInfoResponse::kTypeAccount3:
        return Form{30, 174, 10, VEZServicePackage::kRecordExSize};
    case VEZAccountInfoResponse::kExtendedType:
        return Form{64, 78, 0, VEZServicePackage::kRecordExSize};
    default:
        return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<VEZAccountInfoResponse> VEZAccountInfoResponse::objectWithData(ByteView frame) {
    if (frame.empty()) {
        return nullptr;
    }
    const auto head = MarketDataFrame::readHead(frame);
    const auto form = head ? formOf(head->type) : std::nullopt;
    if (!form) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZAccountInfoResponse>(frame);
    const auto fail = [&] {
        KQ_LOG_ERROR("VEZ：权限账户查询结果解析失败，原因：服务包个数和数据包大小对"
                     "不上，协议号：{}",
                     head->type);
        return nullptr;
    };
    if (!reply || frame.size() < form->minimumSize) {
        return fail();
    }
    ByteReader reader(frame.subspan(6));
    reply->setSessionID(reader.readInt32());
    reply->setUserPassport(FixedTextField::read(reader.readView(form->passportWidth)));
    reply->setCAaccountStatus(reader.readInt8());
    reply->setCChinaLimited(reader.readInt8());
    const int16_t count = reader.readInt16();
    reply->setSpNum(count);
    // A negative count reads no records, though spNum keeps it as announced.
    const size_t announced = count > 0 ? static_cast<size_t>(count) : 0;
    size_t toRead = announced;
    if (form->slots > 0) {
        // With 5 slots, a count of 7 reads 5 records and a count of 2 reads 2.
        toRead = std::min(announced, form->slots);
    } else if (reader.remaining() < announced * form->recordSize) {
        // Without slots the frame must hold all it announces: 3 records need 39 bytes after the
        // count.
        return fail();
    }
    ServicePackages packages;
    for (size_t i = 0; i < toRead; ++i) {
        const auto record = reader.readView(form->recordSize);
        packages.push_back(form->recordSize == VEZServicePackage::kRecordSize
                               ? VEZServicePackage::objectWithData(record)
                               : VEZServicePackage::objectWithSERVICEPACKAGEEX(record));
    }
    if (!reader.ok()) {
        return fail();
    }
    reply->setSp(std::move(packages));
    return reply;
}

std::string VEZAccountInfoResponse::description() const {
    std::string packages;
    for (const auto& package : m_sp) {
        packages += package ? package->description() : std::string();
    }
    // The casts print status and flag as characters; fmt would print an int8_t as a number.
    return fmt::format("userPassport:{}\naccountStatus:{}\nchinaLimited:{}\nspNum:{}\n({})",
                       m_userPassport.value_or(std::string()), static_cast<char>(m_cAaccountStatus),
                       static_cast<char>(m_cChinaLimited), m_spNum, packages);
}

}  // namespace kq
