// The text codecs on bytes from a server or file: decoded from every legacy encoding; what decodes is
// valid UTF-8 and is encoded back, also into a fixed-width field.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(TextCodec) {
    const ByteView input(data, size);
    TextCodec::gb18030CharLength(input);
    for (const auto encoding : {TextEncoding::UTF8, TextEncoding::GB18030, TextEncoding::EUC_CN,
                                TextEncoding::Big5, TextEncoding::Big5HKSCS}) {
        const auto text = TextCodec::decode(input, encoding);
        if (!text) {
            continue;
        }
        KQ_FUZZ_CHECK(TextCodec::decode(asBytes(*text), TextEncoding::UTF8).has_value());
        TextCodec::encode(*text, encoding);
        const size_t limit = size / 2;
        if (const auto fitted = TextCodec::encodeFitting(*text, encoding, limit)) {
            KQ_FUZZ_CHECK(fitted->size() <= limit);
        }
    }
    // The input read as UTF-8 text, encoded into each legacy encoding.
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    for (const auto encoding : {TextEncoding::GB18030, TextEncoding::Big5HKSCS}) {
        TextCodec::encode(utf8, encoding);
    }
    return 0;
}
