/*
 * Fills a label in steps: placeholder, stored copy, then downloaded picture, each step started
 * from the callback of the one before. File reads and downloads run on the blocking queue, and
 * decodes go through PictureDecodeWorker, except in cachedPicture(), which does everything on the
 * calling thread. The file on disk is the meeting point: a download writes it and then goes
 * through the same load as a stored copy. Path and digest together identify a decoded picture, so
 * a changed file is not mistaken for the one decoded before.
 */
#include "ui/ImageViewHelpers.h"

#include "foundation/FileManager.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "ui/ImageUtils.h"
#include "ui/PictureDecodeWorker.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <filesystem>
#include <utility>

namespace kq {

namespace {

constexpr std::string_view kErrorDomain = "kq.ImageViewHelpers";
// The published 64-bit FNV-1a parameters. Changing either renames every picture in the cache, so
// stored copies would no longer be found.
constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

void show(QLabel* view, const QImage& image) {
    view->setPixmap(QPixmap::fromImage(image));
}

// Posts the completion to the main queue instead of calling it in place, because its callers run
// on the blocking queue. An empty completion is accepted.
void answer(ImageViewHelpers::PictureCompletion completion, QImage picture) {
    MainQueue::shared().async([completion = std::move(completion), picture = std::move(picture)] {
        if (completion) completion(picture);
    });
}

// A refused copy would be refused again at every show and launch: it goes, unless a download has put other
// bytes there since.
void dropRefusedCopy(const std::string& path, const std::string& digest) {
    DispatchQueue::blocking()->async([path, digest] {
        const auto file = ImageUtils::readPictureFile(path, ImageViewHelpers::kMaxPictureBytes);
        if (!file || file->digest != digest) return;
        // With an error code remove() does not throw, and it returns false for a file already
        // gone, so the log line stands for a real removal.
        std::error_code ec;
        if (std::filesystem::remove(path, ec)) KQ_LOG_WARN("a refused picture was dropped from the cache");
    });
}

}  // namespace

// The name has to be relative: joined with an absolute one, the path would lose the cache folder.
std::string ImageViewHelpers::cachedFilePath(const std::string& fileName) {
    return (std::filesystem::path(FileManager::cachePath()) / fileName).string();
}

void ImageViewHelpers::requestHeadImageFromHttpWithURL(const std::string& url, const std::string& fileName,
                                                       Completion completion) {
    if (url.empty()) {
        return;
    }
    // The lambda is mutable so that the failure path can move the completion out of its capture.
    DispatchQueue::blocking()->async([url, fileName, completion = std::move(completion)]() mutable {
        const std::string target = cachedFilePath(fileName);
        FileManager::createFilePathIfNotExist(target, false);
        HttpClient::Request request;
        request.url = url;
        request.maxBodyBytes = kMaxPictureBytes;
        const HttpClient::Response response = HttpClient::download(request, target);
        std::optional<Error> error;
        if (!response.ok()) {
            // A failed transfer brings its own error. A completed one with a bad status, such as
            // 404, has none, so one is built that carries the status.
            error = response.error;
        } else if (!response.isSuccess()) {
            error = Error{std::string(kErrorDomain), response.status,
                          "picture download answered with status " + std::to_string(response.status)};
        }
        if (!error) {
            // The new file is read back through the cache load, which checks bounds and reuses a
            // kept picture. If it does not decode, the completion gets a null picture without an
            // error, so receivers must test both.
            loadCachedPicture(fileName, [completion](QImage picture) {
                if (completion) completion(std::move(picture), std::nullopt);
            });
            return;
        }
        // Logged first, since the next statement moves the error away.
        KQ_LOG_WARN("picture download of {} failed: {}", HttpClient::maskedUrl(url), error->description);
        MainQueue::shared().async([error = std::move(error), completion = std::move(completion)] {
            if (completion) completion(QImage(), error);
        });
    });
}

void ImageViewHelpers::xq_setImageWithURL(QLabel* imageView, const std::string& url,
                                          const QImage& placeholder, const std::string& fileName,
                                          const Requester& requester) {
    if (!imageView) {
        return;
    }
    show(imageView, placeholder);
    if (url.empty()) {
        return;
    }
    // The server is asked once the cached copy is shown, so that copy can never replace a newer download.
    loadCachedPicture(
        fileName, [view = QPointer<QLabel>(imageView), url, placeholder, fileName,
                   ask = requester ? requester : Requester(requestHeadImageFromHttpWithURL)](QImage cached) {
            // QPointer turns null when the label is destroyed; returning here also saves the
            // download.
            if (!view) {
                return;
            }
            // With no usable stored copy the placeholder stays up, and the download is asked for
            // either way.
            if (!cached.isNull()) {
                show(view, cached);
            }
            ask(url, fileName, [view, placeholder](QImage image, std::optional<Error> error) {
                if (!view) {
                    return;
                }
                // A failure also replaces a cached copy shown before.
                show(view, error || image.isNull() ? placeholder : image);
            });
        });
}

void ImageViewHelpers::xq_setImageWithURL(QLabel* imageView, const std::string& url,
                                          const QImage& placeholder) {
    xq_setImageWithURL(imageView, url, placeholder, cacheFileNameForURL(url));
}

// Takes the cheapest way to an answer: null for a file that cannot be read, the kept picture when
// path and digest match, a decode otherwise.
void ImageViewHelpers::loadCachedPicture(const std::string& fileName, PictureCompletion completion) {
    DispatchQueue::blocking()->async([path = cachedFilePath(fileName), completion = std::move(completion)] {
        auto file = ImageUtils::readPictureFile(path, kMaxPictureBytes);
        if (!file) {
            answer(completion, QImage());
            return;
        }
        if (auto kept = ImageUtils::keptPictureOfFile(path, file->digest)) {
            answer(completion, std::move(*kept));
            return;
        }
        // Only the bytes are moved out. The digest is a separate member, so copying it into the
        // callback works in whatever order the arguments are evaluated.
        PictureDecodeWorker::decode(std::move(file->bytes), kPictureBounds,
                                    [path, digest = file->digest, completion](QImage picture) {
                                        ImageUtils::keepPictureOfFile(path, digest, picture);
                                        if (picture.isNull()) dropRefusedCopy(path, digest);
                                        if (completion) completion(std::move(picture));
                                    });
    });
}

QImage ImageViewHelpers::cachedPicture(const std::string& fileName) {
    const std::string path = cachedFilePath(fileName);
    auto file = ImageUtils::readPictureFile(path, kMaxPictureBytes);
    if (!file) return {};
    if (auto kept = ImageUtils::keptPictureOfFile(path, file->digest)) return *kept;
    QImage picture = PictureDecoder::decode(file->bytes, kPictureBounds);
    ImageUtils::keepPictureOfFile(path, std::move(file->digest), picture);
    return picture;
}

std::string ImageViewHelpers::cacheFileNameForURL(std::string_view url) {
    // FNV-1a: stable across launches, unlike std::hash.
    uint64_t hash = kFnvOffset;
    for (const char c : url) {
        // The cast stops a negative char from being sign-extended, which would alter the upper 56
        // bits of the hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    // The signed cast is part of the name: a hash with its top bit set gets a minus sign. An empty
    // address leaves the offset unchanged and gives "-3750763034362895579".
    return std::to_string(static_cast<int64_t>(hash));
}

}  // namespace kq
