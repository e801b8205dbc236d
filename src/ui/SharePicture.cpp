/*
 * Builds the share picture in one pass: the view is grabbed, its pixel size is turned into points,
 * the band is laid out around the measured texts, and everything is painted into a new image. The
 * layout is pure arithmetic and touches no widget. The download address is the one piece of shared
 * state, read and written under its mutex.
 */
#include "ui/SharePicture.h"

#include "platform/Bundle.h"
#include "platform/Immortal.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QRCode.h"
#include "ui/TextMeasure.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <mutex>

namespace kq {

namespace {

struct AddressSetting {
    std::mutex mutex;
    std::string address;  // guarded by mutex; empty: the resources' address
};

AddressSetting& addressSetting() {
    // Never destroyed: a share on a worker thread may still read the address at exit.
    static AddressSetting& setting = makeImmortal<AddressSetting>();
    return setting;
}

// A rectangle given with its bottom-left corner in y-up coordinates, in a picture `height` high.
QRectF fromYUp(double x, double y, QSizeF size, double height) {
    // Turning y over also swaps the edges: QRectF wants the top one, which lies at y +
    // size.height() in y-up terms.
    return QRectF(x, height - y - size.height(), size.width(), size.height());
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, int grey) {
    painter.setFont(font);
    painter.setPen(QColor(grey, grey, grey));
    // The box comes from measured text, so a glyph reaching slightly past it is still drawn whole.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

// For a 400 × 300 image the picture is 400 × 380 and the band starts at y 300. The logo is 48 wide
// at (13, 316), the texts start at x 71 and the QR code lies at (330, 310).
SharePicture::Layout SharePicture::bandLayout(QSize imageSize, QSizeF sloganSize, QSizeF captionSize) {
    const int width = imageSize.width();
    const int height = imageSize.height() + kBandHeight;
    const int logoSide = width < kLargeLogoMinWidth ? kSmallLogoSide : kLargeLogoSide;
    const double textX = logoSide + kLogoLeftMargin + kTextGap;
    const double middle = kBandHeight / 2.0;
    Layout layout;
    layout.size = QSize(width, height);
    layout.band = fromYUp(0, 0, QSizeF(width, kBandHeight), height).toRect();
    layout.logo =
        fromYUp(kLogoLeftMargin, (kBandHeight - logoSide) / 2.0, QSizeF(logoSide, logoSide), height).toRect();
    layout.qrCode = fromYUp(width - kQRSide - kQRRightMargin, (kBandHeight - kQRSide) / 2.0,
                            QSizeF(kQRSide, kQRSide), height)
                        .toRect();
    // The slogan's bottom edge and the caption's top edge each lie 5 points from the middle line,
    // whatever the text heights, so a taller font grows away from the middle.
    layout.slogan = fromYUp(textX, middle + kTextOffsetFromMiddle, sloganSize, height);
    layout.caption =
        fromYUp(textX, middle - kTextOffsetFromMiddle - captionSize.height(), captionSize, height);
    return layout;
}

std::string SharePicture::downloadPageAddress() {
    {
        auto& setting = addressSetting();
        std::lock_guard lock(setting.mutex);
        if (!setting.address.empty()) {
            // The copy is made while the lock is held, and the lock is released before the
            // resources are asked.
            return setting.address;
        }
    }
    return Bundle::localizedString(kDownloadPageKey, kLinksTable);
}

void SharePicture::setDownloadPageAddress(std::string address) {
    auto& setting = addressSetting();
    std::lock_guard lock(setting.mutex);
    setting.address = std::move(address);
}

QImage SharePicture::imageFromView(QWidget* view) {
    // Qt renders a view's covered parts as well, so its whole area is what the user sees of it.
    return view ? imageFromView(view, view->rect()) : QImage();
}

QImage SharePicture::imageFromView(QWidget* view, const QRect& rect) {
    if (!view) {
        return {};
    }
    return addAppInfoForImage(view->grab(rect).toImage());
}

QImage SharePicture::addAppInfoForImage(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    const double ratio = image.devicePixelRatio();
    // Layout works in points: 801 pixels at ratio 2 are 400.5, rounded to 401.
    const QSize pointSize(static_cast<int>(std::lround(image.width() / ratio)),
                          static_cast<int>(std::lround(image.height() / ratio)));
    const QString slogan = localizedText(kSloganKey);
    const QString caption = localizedText(kSourceCaptionKey);
    const QFont sloganFont = Fonts::labelFontOfSize(kSloganFontSize);
    const QFont captionFont = Fonts::labelFontOfSize(kCaptionFontSize);
    const Layout layout = bandLayout(pointSize, TextMeasure::sizeOfFont(slogan, sloganFont),
                                     TextMeasure::sizeOfFont(caption, captionFont));

    QImage picture(layout.size * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that it draws in points: at ratio 2 a 400 × 380 layout
    // fills 800 × 760 pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pointSize)), image);
    painter.fillRect(layout.band, Qt::white);

    const QImage logo = ImageUtils::imageNamed(kLogoAsset);
    // Without a logo or a QR code the picture is still made, with that place left white.
    if (!logo.isNull()) {
        painter.drawImage(layout.logo, logo);
    }
    // The QR code is drawn upright: a symbol mirrored top to bottom does not scan.
    const QImage qrCode =
        QRCode::generateQRCodeWithInfo(downloadPageAddress(), QSize(kQRSide, kQRSide) * std::ceil(ratio));
    if (!qrCode.isNull()) {
        // Smoothing would blur the edges between the code's dark and light squares. The texts
        // drawn afterwards don't depend on this hint.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(layout.qrCode, qrCode);
    }
    drawText(painter, layout.slogan, slogan, sloganFont, kSloganGrey);
    drawText(painter, layout.caption, caption, captionFont, kCaptionGrey);
    return picture;
}

}  // namespace kq
