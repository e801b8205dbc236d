// A picture the HTTP API serves (the users' group's QR code): decoded only within its bounds of bytes and of
// pixels a side, whatever its header claims, under the panel's bounds and under far tighter ones.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "ui/ImageUtils.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

struct PictureBounds {
    size_t bytes;
    int side;
};

constexpr PictureBounds kServedPictureBounds[] = {{size_t{2} << 20, 2048}, {4096, 64}};

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(ServedPictures) {
    for (const PictureBounds& bounds : kServedPictureBounds) {
        const QImage picture = ImageUtils::decodeWithin(ByteView(data, size), bounds.bytes, bounds.side);
        KQ_FUZZ_CHECK(picture.isNull() || (size <= bounds.bytes && picture.width() <= bounds.side &&
                                           picture.height() <= bounds.side));
    }
    return 0;
}
