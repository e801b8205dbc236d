#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <string>
#include <string_view>

class QWidget;

namespace kq {

// The share picture: a snapshot with an information band below it, holding our logo, the slogan, where the
// picture came from, and a QR code of the application's download page.
//
// Geometry is kept as it was designed, in the picture's own coordinates with the origin at the bottom-left
// corner and y up (the band is the strip 0 ≤ y < 80); bandLayout() turns it into QImage coordinates once.
// Sizes are in points; a snapshot with a device pixel ratio keeps it, so a sharp screen gives a sharp
// picture.
class SharePicture {
public:
    static constexpr int kBandHeight = 80;
    static constexpr std::string_view kLogoAsset = "KTHShareSloganIcon";
    static constexpr int kSmallLogoSide = 48;
    static constexpr int kLargeLogoSide = 56;
    // Pictures at least this wide get the large logo.
    static constexpr int kLargeLogoMinWidth = 420;
    static constexpr int kLogoLeftMargin = 13;
    static constexpr int kQRSide = 60;
    static constexpr int kQRRightMargin = 10;
    static constexpr int kTextGap = 10;
    // The slogan sits this far above the band's middle line, the caption as far below it.
    static constexpr int kTextOffsetFromMiddle = 5;
    static constexpr std::string_view kSloganKey = "slogan";
    static constexpr std::string_view kSourceCaptionKey = "WhereIFrom";
    static constexpr double kSloganFontSize = 13;
    static constexpr double kCaptionFontSize = 11;
    static constexpr int kSloganGrey = 51;
    static constexpr int kCaptionGrey = 102;
    // Where the download-page address is kept among the resources.
    static constexpr std::string_view kLinksTable = "AppLinks";
    static constexpr std::string_view kDownloadPageKey = "downloadPageAddress";

    // The band's parts in QImage coordinates (y down) of a picture `width` × (`height` + 80) points.
    struct Layout {
        QSize size;
        QRect band;
        QRect logo;
        QRect qrCode;
        QRectF slogan;
        QRectF caption;
    };
    static Layout bandLayout(QSize imageSize, QSizeF sloganSize, QSizeF captionSize);

    // The address the QR code carries: the one set here, else the resources' "downloadPageAddress" of the
    // "AppLinks" table.
    static std::string downloadPageAddress();
    // Empty goes back to the resources.
    static void setDownloadPageAddress(std::string address);

    // The share picture of the view's whole area, or of `rect` within it. Main thread.
    static QImage imageFromView(QWidget* view);
    static QImage imageFromView(QWidget* view, const QRect& rect);
    // `image` with the band below it; null for a null image.
    static QImage addAppInfoForImage(const QImage& image);
};

}  // namespace kq
