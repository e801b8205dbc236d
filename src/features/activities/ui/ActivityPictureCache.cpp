#include "features/activities/ui/ActivityPictureCache.h"

#include "http/ApiAddress.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <utility>

namespace kq {

QImage ActivityPictureCache::cachedImage(const std::string& url) const {
    const auto it = m_images.find(url);
    return it == m_images.end() ? QImage() : it->second;
}

void ActivityPictureCache::storeImage(const std::string& url, const QImage& image) {
    if (image.isNull()) return;
    if (m_images.size() >= kMaxKeptPictures) m_images.clear();
    m_images[url] = image;
}

QImage ActivityPictureCache::decodeChecked(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) return {};
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A header that claims a huge picture is refused before any pixel is decoded.
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) return {};
    QImage image = reader.read();
    return image.isNull() ? QImage() : image;
}

void ActivityPictureCache::loadImage(const std::string& url, Completion completion) {
    if (!completion || !ApiAddress::isWebAddress(url)) return;
    if (const QImage kept = cachedImage(url); !kept.isNull()) {
        completion(kept);
        return;
    }
    DispatchQueue::blocking()->async([weak = weak_from_this(), url, completion = std::move(completion)] {
        HttpClient::Request request;
        request.url = url;
        request.timeoutSeconds = kFetchTimeOut;
        request.maxBodyBytes = kMaxPictureBytes;
        const auto reply = HttpClient::perform(request);
        if (!reply.isSuccess() || reply.body.empty()) return;
        std::string bytes(reply.body.begin(), reply.body.end());
        MainQueue::shared().async([weak, url, bytes = std::move(bytes), completion] {
            const auto cache = weak.lock();
            if (!cache) return;
            const QImage image = decodeChecked(bytes);
            if (image.isNull()) return;
            cache->storeImage(url, image);
            completion(image);
        });
    });
}

}  // namespace kq
