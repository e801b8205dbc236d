#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace kq {

class KQShareButton;

// What a screen that places a share button says about what to share. Every operation is optional: the
// default bodies stand for "not implemented", and a button whose owner gives no share type ignores presses.
class KQShareButtonDelegate {
public:
    virtual ~KQShareButtonDelegate() = default;

    // 0: the QR code of urlForShareButton(); 1: a capture of viewForShareButton(); 2: imageForShareButton();
    // any other value: the application icon.
    virtual std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) { return std::nullopt; }
    virtual std::optional<std::string> urlForShareButton(KQShareButton*) { return std::nullopt; }
    virtual QWidget* viewForShareButton(KQShareButton*) { return nullptr; }
    virtual std::optional<QImage> imageForShareButton(KQShareButton*) { return std::nullopt; }
    // The title sent with an uploaded picture.
    virtual std::optional<std::string> shareTitleForShareButton(KQShareButton*) { return std::nullopt; }
};

}  // namespace kq
