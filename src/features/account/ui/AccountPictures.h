#pragma once

#include "platform/Bytes.h"
#include "ui/PictureDecoder.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string_view>

class QObject;

namespace kq {

// Pictures that come from a server or a file: decoded only within their bounds (PictureDecoder), off the main
// thread, and encoded as JPEG for the upload.
class AccountPictures {
public:
    // A served picture: the head picture, fetched or kept from an earlier fetch, and the captcha.
    static constexpr size_t kMaxServedBytes = size_t{2} << 20;
    static constexpr int kMaxServedSide = 2048;
    // A picture the user chose to upload (a photograph), within Qt's allocation limit.
    static constexpr size_t kMaxChosenBytes = size_t{30} << 20;
    static constexpr int kMaxChosenSide = 4096;

    // Receives the decoded picture, or nothing when it was refused; on the main thread.
    using Decoded = std::function<void(std::optional<QImage> image)>;

    // A served picture; nothing past its bounds or when it does not decode. Blocks: not on the main thread.
    static std::optional<QImage> decode(const Bytes& bytes);
    // A chosen picture; nothing past its bounds or when it does not decode. Blocks: not on the main thread.
    static std::optional<QImage> decodeChosen(const Bytes& bytes);
    // The same on a worker (PictureDecodeWorker, which also bounds the time), answered while `receiver`
    // lives (always, for a null one: the completion guards what it reaches).
    static void decodeAsync(const QObject* receiver, Bytes bytes, Decoded completion);
    static void decodeChosenAsync(const QObject* receiver, Bytes bytes, Decoded completion);
    // The chosen picture as JPEG at a quality from 0 to 1; nothing when it does not decode. Any thread.
    static std::optional<Bytes> encodeJpeg(const Bytes& picture, double quality);
    static std::optional<Bytes> encodeJpeg(const QImage& picture, double quality);
    // The chosen picture decoded once, encoded as JPEG at each quality asked; empty when it does not decode
    // (the upload's encoder). Any thread.
    static std::function<std::optional<Bytes>(double quality)> jpegPicture(const Bytes& picture);
    // The head picture shown when there is none or a bad one came.
    static QImage placeholderHead(int side);
    // The bundle's image of that name, or a drawn one of `side` points for the account screens' own
    // ("user_portrait", "edit", "gou", "xu", "okay", "wenhao", "userclose") when the bundle has none.
    static QImage imageNamed(std::string_view name, int side);
    // A circle cut from the middle of the picture.
    static QImage roundImage(const QImage& image, int side);
};

}  // namespace kq
