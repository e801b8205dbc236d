#pragma once

#include "platform/Error.h"
#include "ui/PictureDecoder.h"

#include <QImage>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;

namespace kq {

// Image views that show a remote picture: the placeholder at once, the cached copy once it is decoded, the
// downloaded one when it arrives. Pictures are kept in the cache folder (FileManager::cachePath()) under a
// file name, read and decoded off the main thread (PictureDecodeWorker) and once: a file's picture is kept in
// memory with the digest of its bytes, and every show or download of the same bytes takes the kept one. A
// picture past kMaxPictureBytes, kMaxPictureSide or the decode's time bound is no picture, and its file is
// deleted so that no later show or launch decodes it again. Main thread.
class ImageViewHelpers {
public:
    // A broker's logo, a head picture: a few hundred pixels a side at most.
    static constexpr size_t kMaxPictureBytes = size_t{1} << 20;
    static constexpr int kMaxPictureSide = 1024;
    static constexpr PictureBounds kPictureBounds{kMaxPictureBytes, kMaxPictureSide};

    // Receives the picture read from the stored file (null when the file is no readable image within the
    // bounds) and no error, or a null picture and the error; on the main thread.
    using Completion = std::function<void(QImage image, std::optional<Error> error)>;
    // Receives a cached file's picture, null when there is none; on the main thread.
    using PictureCompletion = std::function<void(QImage image)>;
    // Downloads `url` into the cache folder as `fileName` and then calls the completion.
    using Requester = std::function<void(const std::string& url, const std::string& fileName, Completion)>;

    // The built-in download: over HTTP off the main thread, at most kMaxPictureBytes, into the cache folder,
    // decoded there too; the completion on the main queue. An empty address returns at once and the
    // completion is never called.
    static void requestHeadImageFromHttpWithURL(const std::string& url, const std::string& fileName,
                                                Completion completion);

    // Shows the placeholder, then the cached copy of `fileName` once it is decoded; then asks `requester`
    // (the built-in download when empty) for the picture and shows it when it comes, or the placeholder when
    // it fails. An empty address shows the placeholder and asks for nothing. A view closed in the meantime is
    // left alone.
    static void xq_setImageWithURL(QLabel* imageView, const std::string& url, const QImage& placeholder,
                                   const std::string& fileName, const Requester& requester = {});
    // The file named by cacheFileNameForURL().
    static void xq_setImageWithURL(QLabel* imageView, const std::string& url, const QImage& placeholder);
    // The decimal text of a hash of the address, the same on every launch.
    static std::string cacheFileNameForURL(std::string_view url);
    // Where a picture of that file name is kept.
    static std::string cachedFilePath(const std::string& fileName);
    // The picture of the cached file, read and decoded on workers once for its bytes within the bounds
    // (ImageUtils::keptPictureOfFile); a refused file is deleted. From any thread.
    static void loadCachedPicture(const std::string& fileName, PictureCompletion completion);
    // The same in place, without the decode's time bound. Blocks: never on the main thread.
    static QImage cachedPicture(const std::string& fileName);
};

}  // namespace kq
