#pragma once

#include "platform/Bytes.h"

#include <QSize>

#include <cstddef>
#include <optional>

namespace kq {

// The formats the servers serve, as their first bytes say.
enum class PictureFormat { Png, Jpeg, Gif, Bmp, Ico };

// What a picture's headers state, read from its bytes in place and never past their end, before any of Qt's
// decoders sees them: a decoder trusts the header's sides and reads whatever the data holds beyond them, so a
// picture whose data costs more than its header promises has to be caught here.
class PictureHeaders {
public:
    // The format the first bytes say; nothing for any other, however Qt might read it.
    static std::optional<PictureFormat> formatOf(ByteView data);
    // The name Qt's reader of the format answers to.
    static const char* qtFormatName(PictureFormat format);

    // The scans a JPEG holds up to its end of image, found as its decoder finds them: segment by segment,
    // over each scan's entropy-coded data, where a stuffed 0xFF00 and the restart markers are data.
    static size_t jpegScans(ByteView data);
    // Whether every image of an icon lies within its bytes and states, in its own PNG or BMP header, the
    // sides its directory entry gives: Qt sizes an icon by its directory and decodes the embedded picture
    // whole, whatever that says.
    static bool icoEntriesAgree(ByteView data);
    // The logical screen a GIF states, to which every frame is decoded.
    static QSize gifScreen(ByteView data);
};

}  // namespace kq
