#include "features/activities/ui/ActivityPictureCache.h"

#include "http/ApiAddress.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "ui/PictureDecoder.h"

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

QImage ActivityPictureCache::decodeChecked(ByteView bytes) {
    return PictureDecoder::decode(bytes, {kMaxPictureBytes, kMaxPictureSide});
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
        if (!reply.isSuccess()) return;
        // Decoded here, off the main thread; a refused picture leaves its view's placeholder.
        QImage image = decodeChecked(reply.body);
        if (image.isNull()) return;
        MainQueue::shared().async([weak, url, image = std::move(image), completion] {
            const auto cache = weak.lock();
            if (!cache) return;
            cache->storeImage(url, image);
            completion(image);
        });
    });
}

}  // namespace kq
