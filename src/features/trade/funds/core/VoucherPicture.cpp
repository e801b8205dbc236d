#include "features/trade/funds/core/VoucherPicture.h"

#include "marketdata/messages/base/TransportConstants.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kq {

namespace {

// The trade link wraps a request in its inner head, pads it to the cipher's block and puts the outer frame
// head before it; 1 KiB covers all of that with room to spare.
constexpr size_t kFrameOverhead = 1024;

bool startsWith(ByteView bytes, std::initializer_list<uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

int VoucherPicture::aimKB(size_t bytes) {
    if (bytes > kMediumLimit) {
        return kLargeAimKB;
    }
    if (bytes > kSmallLimit) {
        return kMediumAimKB;
    }
    return 0;
}

int VoucherPicture::jpegQuality(int aim, size_t bytes) {
    if (bytes == 0) {
        return 100;
    }
    const double factor = static_cast<double>(aim) * 1000.0 / static_cast<double>(bytes);
    return std::clamp(static_cast<int>(std::lround(factor * 100.0)), 1, 100);
}

VoucherPicture::Kind VoucherPicture::kindOf(ByteView bytes) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a})) {
        return Kind::Png;
    }
    if (startsWith(bytes, {0xff, 0xd8, 0xff})) {
        return Kind::Jpeg;
    }
    if (startsWith(bytes, {'G', 'I', 'F', '8'})) {
        return Kind::Gif;
    }
    return Kind::None;
}

VoucherPicture::Use VoucherPicture::useOf(Form form) {
    switch (form) {
    case Form::Transfer:
        // The transfer form keeps the re-encoded bytes and sends exactly those.
        return {Bytes_::Prepared, Bytes_::Prepared, Upload::None, InNotice::None, false};
    case Form::Default:
        return {Bytes_::Prepared, Bytes_::Original, Upload::AfterNotice, InNotice::None, false};
    case Form::QJV:
    case Form::WJX:
        return {Bytes_::Prepared, Bytes_::Original, Upload::BeforeNotice, InNotice::DataUrl, true};
    case Form::ZVQ:
        return {Bytes_::Original, Bytes_::Original, Upload::BeforeNotice, InNotice::None, false};
    case Form::KJQ:
        return {Bytes_::Prepared, Bytes_::Original, Upload::None, InNotice::Base64, false};
    }
    return {Bytes_::None, Bytes_::None, Upload::None, InNotice::None, false};
}

VoucherPicture::Form VoucherPicture::formOf(TradeLowerTabs::NoticeForm notice) {
    using N = TradeLowerTabs::NoticeForm;
    switch (notice) {
    case N::QJV:
        return Form::QJV;
    case N::WJX:
        return Form::WJX;
    case N::ZVQ:
        return Form::ZVQ;
    case N::KJQ:
        return Form::KJQ;
    default:
        return Form::Default;
    }
}

size_t VoucherPicture::maxRequestBytes() {
    return static_cast<size_t>(kMaxFrameLength) - kFrameOverhead;
}

bool VoucherPicture::fitsTradeFrame(size_t requestBytes) {
    return requestBytes <= maxRequestBytes();
}

}  // namespace kq
