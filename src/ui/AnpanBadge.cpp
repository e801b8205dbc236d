/*
 * Paints its marks into fresh transparent images: texts are measured into Line values, a rounded
 * background is filled, then the texts are drawn centred on it. The two large badges share
 * drawBadge and differ in their texts, font sizes and vertical offsets, while the marker paints
 * itself. The skin is read during drawBadge, so an image kept across a skin change shows the old
 * colours until it is drawn again.
 */
#include "ui/AnpanBadge.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/TextMeasure.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kq {

namespace {

// The badges lie over charts: translucent, lighter on the white skin.
constexpr double kBackgroundAlphaWhite = 0.12;
constexpr double kBackgroundAlpha = 0.2;
const QColor kMarkerOrange(253, 156, 51);

struct Line {
    QString text;
    QFont font;
    QSizeF size;
};

// Measures with the very font that is later drawn, so the size can be used for centring. The
// measuring has to come before the text is moved into the result.
Line makeLine(QString text, double fontSize) {
    const QFont font = Fonts::labelFontOfSize(fontSize);
    const QSizeF size = TextMeasure::sizeOfFont(text, font);
    return Line{std::move(text), font, size};
}

// Fractions round up so that the last partial row and column are not cut off: 100.2 by 40 gives
// 101 by 40 pixels. The fill is needed because a new QImage starts with undefined pixels.
QImage blankImage(QSizeF size) {
    const QSize pixels(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// `bottomY` is the text box's bottom edge measured up from the image's bottom.
void drawCentred(QPainter& painter, const Line& line, double width, double height, double bottomY) {
    // Turns the upward offset into a top edge: with height 80, bottomY 36 and text 20 high, the
    // box starts at 24 and ends at 44.
    const QRectF box((width - line.size.width()) / 2, height - bottomY - line.size.height(),
                     line.size.width(), line.size.height());
    painter.setFont(line.font);
    // The box is exactly as large as the measured text; without TextDontClip a slightly wider
    // rendering would lose its edge.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
}

// Title and second line; `titleDrop` lowers the title below the middle, `gap` parts the lines.
std::optional<QImage> drawBadge(const Line& title, const Line& second, QSizeF size, double titleDrop,
                                double gap) {
    // Tested before isEmpty(), which is also true for negative sizes and would turn "nothing" into
    // an empty image.
    if (size.width() < 0 || size.height() < 0) {
        return std::nullopt;
    }
    if (size.isEmpty()) {
        return QImage();
    }
    const bool white = AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite;
    QImage image = blankImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(QPointF(0, 0), size), AnpanBadge::kCornerRadius,
                              AnpanBadge::kCornerRadius);
    painter.fillPath(background, QColor::fromRgbF(0, 0, 0, white ? kBackgroundAlphaWhite : kBackgroundAlpha));
    // The pen is the text colour of both lines; the background is filled without it.
    painter.setPen(white ? QColor::fromRgbF(1, 1, 1, 0.7)
                         : QColor::fromRgbF(120 / 255.0, 120 / 255.0, 120 / 255.0, 0.26));
    const double w = size.width();
    const double h = size.height();
    // Both offsets count from the middle, so the space between the lines is `gap` minus
    // `titleDrop`. For the logo at height 80, the title ends at 44 from the top and the second
    // line starts at 48: 4 apart, not 8.
    drawCentred(painter, title, w, h, h / 2 - titleDrop);
    drawCentred(painter, second, w, h, h / 2 - second.size.height() - gap);
    return image;
}

}  // namespace

// The limit itself counts as large: a width of 200 gets 24 and 13, one of 199 gets 18 and 11.
AnpanBadge::FontSizes AnpanBadge::logoFontSizes(double width) {
    return width >= kLargeWidth ? FontSizes{kLogoTitleFontSize, kLogoLineFontSize}
                                : FontSizes{kLogoTitleSmallFontSize, kLogoLineSmallFontSize};
}

AnpanBadge::FontSizes AnpanBadge::openTimeFontSizes(double width) {
    return width >= kLargeWidth ? FontSizes{kOpenTimeFontSize, kOpenTimeFontSize}
                                : FontSizes{kOpenTimeSmallFontSize, kOpenTimeSmallFontSize};
}

std::optional<QImage> AnpanBadge::drawAnpanLogo(const std::optional<std::string>& source, QSizeF size) {
    const FontSizes fonts = logoFontSizes(size.width());
    // Only an absent source becomes "--"; a present but empty one leaves the prefix standing
    // alone.
    const QString sourceText = QString::fromStdString(source.value_or(std::string(kMissingText)));
    return drawBadge(makeLine(localizedText(kLogoTitleKey), fonts.title),
                     makeLine(localizedText(kSourcePrefixKey) + sourceText, fonts.line), size, 4, 8);
}

std::optional<QImage> AnpanBadge::drawAnpanopenTime(const std::optional<std::string>& time, QSizeF size) {
    const FontSizes fonts = openTimeFontSizes(size.width());
    return drawBadge(makeLine(localizedText(kOpenTimeTitleKey), fonts.title),
                     makeLine(QString::fromStdString(time.value_or(std::string(kMissingText))), fonts.line),
                     size, 0, 6);
}

QSizeF AnpanBadge::marketIconSizeForText(const std::string& text) {
    const QSizeF measured =
        TextMeasure::sizeOfFont(QString::fromStdString(text), Fonts::labelFontOfSize(kMarkerFontSize));
    // The padding is the total for both sides; centring the text later splits it into 2 left and
    // right and 1 above and below.
    return {measured.width() + kMarkerHorizontalPadding, measured.height() + kMarkerVerticalPadding};
}

QImage AnpanBadge::drawAnPanMarketIcon(const std::string& text, QSizeF size, double cornerRadius) {
    const Line line = makeLine(QString::fromStdString(text), kMarkerFontSize);
    // Only zero in both directions asks for automatic sizing. A size such as 0 by 20, or a
    // negative one, falls through to the null image below.
    if (size.width() == 0 && size.height() == 0) {
        size = marketIconSizeForText(text);
    }
    if (size.isEmpty()) {
        return {};
    }
    QImage image = blankImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    painter.fillPath(background, kMarkerOrange);
    painter.setPen(Qt::white);
    painter.setFont(line.font);
    // Centred both ways, so it reads the same with y up or down.
    painter.drawText(QRectF((size.width() - line.size.width()) / 2, (size.height() - line.size.height()) / 2,
                            line.size.width(), line.size.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
    return image;
}

}  // namespace kq
