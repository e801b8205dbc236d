/*
 * Decodes, encodes and draws the account screens' pictures. Served and chosen pictures take the
 * same path and differ only in the bounds passed on: the blocking calls go straight to
 * PictureDecoder, the others through PictureDecodeWorker. In both cases a null image is turned
 * into an empty optional before the caller sees it. The JPEG functions that take bytes decode
 * within the chosen bounds first. The remaining functions paint on images that start out
 * transparent, so the area around a shape stays see-through.
 */
#include "features/account/ui/AccountPictures.h"

#include "ui/ImageUtils.h"
#include "ui/PictureDecodeWorker.h"
#include "ui/ThemeColors.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kq {

namespace {

// The one place where a null image becomes nothing; the blocking and the worker path both use it.
std::optional<QImage> unlessNull(QImage image) {
    if (image.isNull()) return std::nullopt;
    return image;
}

void decodeOnWorker(const QObject* receiver, Bytes bytes, PictureBounds bounds,
                    AccountPictures::Decoded completion) {
    // Wraps the caller's completion, so the worker can run the answer even when that completion is
    // empty.
    auto answer = [completion = std::move(completion)](QImage picture) {
        if (completion) completion(unlessNull(std::move(picture)));
    };
    // A null receiver needs the overload without one, where no object's lifetime limits the
    // answer.
    if (receiver) {
        PictureDecodeWorker::decode(receiver, std::move(bytes), bounds, std::move(answer));
    } else {
        PictureDecodeWorker::decode(std::move(bytes), bounds, std::move(answer));
    }
}

}  // namespace

std::optional<QImage> AccountPictures::decode(const Bytes& bytes) {
    return unlessNull(PictureDecoder::decode(bytes, {kMaxServedBytes, kMaxServedSide}));
}

std::optional<QImage> AccountPictures::decodeChosen(const Bytes& bytes) {
    return unlessNull(PictureDecoder::decode(bytes, {kMaxChosenBytes, kMaxChosenSide}));
}

void AccountPictures::decodeAsync(const QObject* receiver, Bytes bytes, Decoded completion) {
    decodeOnWorker(receiver, std::move(bytes), {kMaxServedBytes, kMaxServedSide}, std::move(completion));
}

void AccountPictures::decodeChosenAsync(const QObject* receiver, Bytes bytes, Decoded completion) {
    decodeOnWorker(receiver, std::move(bytes), {kMaxChosenBytes, kMaxChosenSide}, std::move(completion));
}

// Decodes anew on each call. To try several qualities on one picture use jpegPicture, which
// decodes once.
std::optional<Bytes> AccountPictures::encodeJpeg(const Bytes& picture, double quality) {
    const auto image = decodeChosen(picture);
    if (!image) return std::nullopt;
    return encodeJpeg(*image, quality);
}

std::optional<Bytes> AccountPictures::encodeJpeg(const QImage& picture, double quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Qt takes the quality as 0 to 100. Rounding matters because 0.29 * 100 comes out just below
    // 29 and a plain cast would give 28; a quality of 1.5 is clamped to 100.
    const int percent = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    if (!picture.save(&buffer, "JPEG", percent)) return std::nullopt;
    return Bytes(data.begin(), data.end());
}

std::function<std::optional<Bytes>(double quality)> AccountPictures::jpegPicture(const Bytes& picture) {
    auto image = decodeChosen(picture);
    // A null pointer makes an empty std::function, which the caller must test for, as calling it
    // throws.
    if (!image) return nullptr;
    // Copies of the returned function share this one decoded image and only read it, and it lives
    // as long as the last copy.
    return [decoded = std::make_shared<const QImage>(std::move(*image))](double quality) {
        return encodeJpeg(*decoded, quality);
    };
}

QImage AccountPictures::placeholderHead(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::colorWithName("g-appSecondColor"));
    painter.drawEllipse(QRectF(0, 0, side, side));
    painter.setBrush(ThemeColors::colorWithName("g-background1"));
    // The head: for a side of 100 a circle 36 wide, from 32 to 68 across and 18 to 54 down.
    painter.drawEllipse(QRectF(side * 0.32, side * 0.18, side * 0.36, side * 0.36));
    // The shoulders: angles are in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. For a side of 100 it starts at 58 and is cut flat at 93.
    painter.drawChord(QRectF(side * 0.16, side * 0.58, side * 0.68, side * 0.7), 0, 180 * 16);
    return image;
}

QImage AccountPictures::imageNamed(std::string_view name, int side) {
    const QImage bundled = ImageUtils::imageNamed(name);
    // A bundled image is returned in its own size; `side` counts only for the drawn ones.
    if (!bundled.isNull()) return bundled;
    // Drawn at twice the size for sharp edges on dense screens.
    const int px = side * 2;
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = ThemeColors::colorWithName("g-blue");
    const QRectF box(0, 0, px, px);
    // Draws a text in the middle of the box, with a height given as a share of the box: 0.5 of 40
    // pixels is a 20 pixel font. It changes the painter's pen, so shapes that need no outline are
    // drawn before it.
    const auto glyph = [&](const QString& text, const QColor& color, double scale) {
        QFont font = painter.font();
        font.setPixelSize(static_cast<int>(px * scale));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    if (name == "user_portrait") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawEllipse(box);
        glyph(QStringLiteral("+"), Qt::white, 0.5);
    } else if (name == "edit") {
        glyph(QStringLiteral("✎"), blue, 0.9);
    } else if (name == "gou" || name == "xu") {
        // Both names share the rounded tile and differ only in the character on it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(blue);
        painter.drawRoundedRect(box, px * 0.2, px * 0.2);
        glyph(name == "gou" ? QStringLiteral("购") : QStringLiteral("续"), Qt::white, 0.6);
    } else if (name == "okay") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(50, 180, 90));
        painter.drawEllipse(box);
        glyph(QStringLiteral("✓"), Qt::white, 0.7);
    } else if (name == "wenhao") {
        painter.setPen(QPen(ThemeColors::colorWithName("g-appSecondColor"), px * 0.08));
        // The ring is drawn in by 0.05 of the box, which leaves room for half the 0.08 wide pen
        // and keeps the stroke from being cut at the edges.
        painter.drawEllipse(box.adjusted(px * 0.05, px * 0.05, -px * 0.05, -px * 0.05));
        glyph(QStringLiteral("?"), ThemeColors::colorWithName("g-appSecondColor"), 0.7);
    } else if (name == "userclose") {
        // A name that matches no branch leaves the image transparent but not null, so a null test
        // does not reveal an unknown name.
        glyph(QStringLiteral("✕"), ThemeColors::colorWithName("g-appSecondColor"), 0.8);
    }
    painter.end();
    // Set after the painting, so the coordinates above are plain pixels. With a side of 16 the
    // image has 32 pixels and is shown 16 points wide.
    image.setDevicePixelRatio(2);
    return image;
}

QImage AccountPictures::roundImage(const QImage& image, int side) {
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Expanding makes the shorter edge equal to `side`, so the picture covers the whole circle;
    // fitting it inside would leave gaps.
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    // The clip must be set before the picture is drawn, as it has no effect on what is already
    // painted.
    painter.setClipPath(circle);
    // The overhang is split evenly: a 200 by 100 picture for side 50 is scaled to 100 by 50 and
    // drawn at x -25, which keeps its middle.
    painter.drawImage(QPoint((side - scaled.width()) / 2, (side - scaled.height()) / 2), scaled);
    return out;
}

}  // namespace kq
