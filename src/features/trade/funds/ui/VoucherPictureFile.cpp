/*
 * Turns a chosen file into a voucher picture. read() checks size, content and decodability in that
 * order, stores the file's own bytes beside those prepare() returns, and builds the preview from
 * one of the two; kept() later picks between them by form. A refusal fills the message and returns
 * nothing, while success leaves the message untouched.
 */
#include "features/trade/funds/ui/VoucherPictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QUrl>

#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/ui/FundsMessages.h"

namespace kq {

namespace {

// Larger files are refused before they are read whole: no voucher comes near it.
constexpr qint64 kLargestFile = 64LL * 1024 * 1024;

QByteArray qBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// The reference points into this object, so copy the bytes if they must outlive it.
const Bytes& VoucherPictureFile::kept(VoucherPicture::Form form) const {
    return VoucherPicture::useOf(form).kept == VoucherPicture::Bytes_::Prepared ? prepared : original;
}

Bytes VoucherPictureFile::prepare(const Bytes& bytes) {
    const int aim = VoucherPicture::aimKB(bytes.size());
    if (aim == 0) {
        return bytes;
    }
    QImage image;
    // Bytes that do not decode go back unchanged, so the caller still has something to keep.
    if (!image.loadFromData(qBytes(bytes))) {
        return bytes;
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", VoucherPicture::jpegQuality(aim, bytes.size()));
    return Bytes(out.begin(), out.end());
}

std::optional<VoucherPictureFile> VoucherPictureFile::read(const QString& path, VoucherPicture::Form form,
                                                           QString* message) {
    QFile file(path);
    const QString cannotOpen =
        FundsMessages::text(VoucherPicture::kCannotOpen) + QUrl::fromLocalFile(path).toString();
    // A missing file has size 0 and is caught by open(); an oversized one is refused before any of
    // it is read. Exactly 67,108,864 bytes still passes.
    if (file.size() > kLargestFile || !file.open(QIODevice::ReadOnly)) {
        *message = cannotOpen;
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    // readAll() also gives an empty array on a read error, so both cases end here.
    if (data.isEmpty()) {
        *message = cannotOpen;
        return std::nullopt;
    }
    VoucherPictureFile picture;
    picture.path = path;
    picture.original = Bytes(data.begin(), data.end());
    QImage decoded;
    if (VoucherPicture::kindOf(picture.original) == VoucherPicture::Kind::None ||
        !decoded.loadFromData(data)) {
        *message = FundsMessages::text(VoucherPicture::kNotAPicture);
        return std::nullopt;
    }
    picture.prepared = prepare(picture.original);
    picture.extension = FundsRules::extensionOf(path.toStdString());
    const bool previewPrepared = VoucherPicture::useOf(form).preview == VoucherPicture::Bytes_::Prepared;
    QImage shown;
    // The image decoded above is shown when the form previews the original or when the prepared
    // bytes do not load.
    if (!previewPrepared || !shown.loadFromData(qBytes(picture.prepared))) {
        shown = decoded;
    }
    picture.preview = QPixmap::fromImage(shown);
    return picture;
}

std::optional<QString> VoucherPictureFile::pick(QWidget* parent, const QStringList& suffixes) {
    QStringList patterns;
    for (const auto& suffix : suffixes) {
        // Both cases are listed for file systems that distinguish them: "jpg" gives "*.jpg *.JPG".
        patterns << QStringLiteral("*.") + suffix.toLower() << QStringLiteral("*.") + suffix.toUpper();
    }
    const QString path = QFileDialog::getOpenFileName(
        parent, QString(), QString(), QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace kq
