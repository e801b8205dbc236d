#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/core/TradeLowerTabs.h"
#include "platform/Bytes.h"

namespace kq {

// The voucher picture of the transfer form and the notice forms: when its bytes are re-encoded, what each
// form shows, uploads and puts into its request, and whether a request carrying it still fits the trade
// link's frame. The re-encoding itself is the screens' (it needs the image codecs). Qt-free.
class VoucherPicture {
public:
    VoucherPicture() = delete;

    static constexpr size_t kSmallLimit = 256'000;
    static constexpr size_t kMediumLimit = 1'024'000;
    static constexpr int kMediumAimKB = 100;
    static constexpr int kLargeAimKB = 250;

    // The size aim in kilobytes a picture of `bytes` is re-encoded towards: 0 (kept as it is) up to
    // 256,000 bytes, 100 up to 1,024,000, 250 above.
    static int aimKB(size_t bytes);
    // The JPEG compression factor aim × 1000 / bytes, as a quality of 1 to 100.
    static int jpegQuality(int aimKB, size_t bytes);

    enum class Kind { None, Png, Jpeg, Gif };
    // What the bytes are by their signature; None for anything else, whatever the file is named.
    static Kind kindOf(ByteView bytes);

    // Which bytes of a picked picture go where, per form.
    enum class Form { Transfer, Default, QJV, WJX, ZVQ, KJQ };
    enum class Bytes_ { None, Original, Prepared };
    enum class Upload { None, AfterNotice, BeforeNotice };
    enum class InNotice { None, Base64, DataUrl };
    struct Use {
        Bytes_ preview;  // what the picture button shows
        Bytes_ kept;     // what the form keeps as its picture (counted and sent)
        Upload upload;   // when the kept bytes go to the FTP receiver
        InNotice inNotice;
        bool pickCountsAsUpload;  // a good pick lets the deposit notice go without an FTP upload
    };
    static Use useOf(Form form);
    static Form formOf(TradeLowerTabs::NoticeForm notice);

    // A request of `requestBytes` fits the trade link's frame (with room for the encryption's padding and
    // headers). A larger one is refused before it is sent, so the session never sees it.
    static bool fitsTradeFrame(size_t requestBytes);
    static size_t maxRequestBytes();

    // Texts of the picture's problems (string-table keys).
    static constexpr std::string_view kNotAPicture = "所选文件不是图片";
    static constexpr std::string_view kTooLargeToSend = "凭证图片过大，无法发送";
    static constexpr std::string_view kCannotOpen = "无法打开文件";
};

}  // namespace kq
