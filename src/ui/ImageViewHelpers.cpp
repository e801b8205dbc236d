#include "ui/ImageViewHelpers.h"

#include "foundation/FileManager.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "ui/ImageUtils.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <filesystem>
#include <utility>

namespace kq {

namespace {

constexpr std::string_view kErrorDomain = "kq.ImageViewHelpers";
constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

void show(QLabel* view, const QImage& image) {
    view->setPixmap(QPixmap::fromImage(image));
}

}  // namespace

std::string ImageViewHelpers::cachedFilePath(const std::string& fileName) {
    return (std::filesystem::path(FileManager::cachePath()) / fileName).string();
}

void ImageViewHelpers::requestHeadImageFromHttpWithURL(const std::string& url, const std::string& fileName,
                                                       Completion completion) {
    if (url.empty()) {
        return;
    }
    DispatchQueue::blocking()->async([url, fileName, completion = std::move(completion)]() mutable {
        const std::string target = cachedFilePath(fileName);
        FileManager::createFilePathIfNotExist(target, false);
        HttpClient::Request request;
        request.url = url;
        request.maxBodyBytes = kMaxPictureBytes;
        const HttpClient::Response response = HttpClient::download(request, target);
        std::optional<Error> error;
        if (!response.ok()) {
            error = response.error;
        } else if (!response.isSuccess()) {
            error = Error{std::string(kErrorDomain), response.status,
                          "picture download answered with status " + std::to_string(response.status)};
        }
        QImage picture;
        if (error) {
            KQ_LOG_WARN("picture download of {} failed: {}", HttpClient::maskedUrl(url), error->description);
        } else {
            picture = cachedPicture(fileName);
        }
        MainQueue::shared().async(
            [picture = std::move(picture), error = std::move(error), completion = std::move(completion)] {
                if (completion) {
                    completion(picture, error);
                }
            });
    });
}

void ImageViewHelpers::xq_setImageWithURL(QLabel* imageView, const std::string& url,
                                          const QImage& placeholder, const std::string& fileName,
                                          const Requester& requester) {
    if (!imageView) {
        return;
    }
    if (url.empty()) {
        show(imageView, placeholder);
        return;
    }
    const QImage cached = cachedPicture(fileName);
    show(imageView, cached.isNull() ? placeholder : cached);

    (requester ? requester : Requester(requestHeadImageFromHttpWithURL))(
        url, fileName,
        [view = QPointer<QLabel>(imageView), placeholder](QImage image, std::optional<Error> error) {
            if (!view) {
                return;
            }
            // A failure also replaces a cached copy shown before.
            show(view, error || image.isNull() ? placeholder : image);
        });
}

void ImageViewHelpers::xq_setImageWithURL(QLabel* imageView, const std::string& url,
                                          const QImage& placeholder) {
    xq_setImageWithURL(imageView, url, placeholder, cacheFileNameForURL(url));
}

QImage ImageViewHelpers::cachedPicture(const std::string& fileName) {
    return ImageUtils::keptPictureOfFile(cachedFilePath(fileName), kPictureBounds);
}

std::string ImageViewHelpers::cacheFileNameForURL(std::string_view url) {
    // FNV-1a: stable across launches, unlike std::hash.
    uint64_t hash = kFnvOffset;
    for (const char c : url) {
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    return std::to_string(static_cast<int64_t>(hash));
}

}  // namespace kq
