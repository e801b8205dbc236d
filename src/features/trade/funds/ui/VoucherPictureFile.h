#pragma once

#include <QPixmap>
#include <QString>

#include <optional>
#include <string>

#include "features/trade/funds/core/VoucherPicture.h"
#include "platform/Bytes.h"

class QWidget;

namespace kq {

// A voucher picture picked from a file: the file's own bytes, the re-encoded bytes of a large one, the
// picture the button shows and the extension as written. Reading refuses what is not a picture whatever
// its name says, and re-encodes by the size rule of VoucherPicture.
struct VoucherPictureFile {
    QString path;
    Bytes original;
    Bytes prepared;  // equal to `original` up to 256,000 bytes
    QPixmap preview;
    std::string extension;

    // The bytes a form keeps, per its use.
    const Bytes& kept(VoucherPicture::Form form) const;

    // The picture, or the message to show (the file's URL after "无法打开文件" for an unreadable or empty
    // file).
    static std::optional<VoucherPictureFile> read(const QString& path, VoucherPicture::Form form,
                                                  QString* message);
    // The re-encoding alone: JPEG with the factor aim × 1000 / bytes; the bytes unchanged below the threshold
    // or when they cannot be decoded.
    static Bytes prepare(const Bytes& bytes);
    // The open-file panel as a sheet of the form's window: one picture file of the given suffixes.
    static std::optional<QString> pick(QWidget* parent, const QStringList& suffixes);
};

}  // namespace kq
