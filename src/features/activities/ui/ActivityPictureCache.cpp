/*
 * Serves pictures by address from memory, or fetches and decodes them with a bounded number under
 * way. A request missing from memory joins a queue; a free turn takes it to a background fetch,
 * then to the decode worker, whose result is stored and handed to the caller. Each turn must end
 * in fetchEnded, on failure as well, since that both frees the turn and starts the next waiting
 * request.
 */
#include "features/activities/ui/ActivityPictureCache.h"

#include "http/ApiAddress.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "ui/PictureDecodeWorker.h"
#include "ui/PictureDecoder.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

size_t bytesOf(const QImage& image) {
    return static_cast<size_t>(image.sizeInBytes());
}

}  // namespace

QImage ActivityPictureCache::cachedImage(const std::string& url) {
    const auto it = m_images.find(url);
    if (it == m_images.end()) return QImage();
    // A rising counter stands in for a clock: the lowest lastUse marks the picture unused for
    // longest.
    it->second.lastUse = ++m_uses;
    return it->second.image;
}

void ActivityPictureCache::storeImage(const std::string& url, const QImage& image) {
    // A picture above the whole bound could never fit, so it is refused before others are dropped
    // for it.
    if (image.isNull() || bytesOf(image) > kMaxKeptBytes) return;
    if (const auto old = m_images.find(url); old != m_images.end()) {
        // The old picture of the same address goes first; otherwise its bytes would count twice
        // and could push out others.
        m_keptBytes -= bytesOf(old->second.image);
        m_images.erase(old);
    }
    // At 4 bytes a pixel a 960 × 480 picture takes 1843200 bytes, so 36 fit in 64 MiB and a 37th
    // drops the oldest, long before the limit of 200 pictures matters.
    while (!m_images.empty() &&
           (m_keptBytes + bytesOf(image) > kMaxKeptBytes || m_images.size() >= kMaxKeptPictures)) {
        const auto oldest = std::min_element(
            m_images.begin(), m_images.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        m_keptBytes -= bytesOf(oldest->second.image);
        m_images.erase(oldest);
    }
    m_images[url] = Kept{image, ++m_uses};
    m_keptBytes += bytesOf(image);
}

QImage ActivityPictureCache::decodeChecked(ByteView bytes) {
    return PictureDecoder::decode(bytes, {kMaxPictureBytes, kMaxPictureSide});
}

QImage ActivityPictureCache::keptForm(QImage picture) {
    // Each side is capped by itself, so the proportions may change: 1920 × 240 becomes 960 × 240.
    const int width = std::min(picture.width(), kMaxKeptWidth);
    const int height = std::min(picture.height(), kMaxKeptHeight);
    if (width == picture.width() && height == picture.height()) return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ActivityPictureCache::loadImage(const std::string& url, Completion completion) {
    if (!completion || !ApiAddress::isWebAddress(url)) return;
    if (const QImage kept = cachedImage(url); !kept.isNull()) {
        completion(kept);
        return;
    }
    // Queued even when a turn is free; the call below then starts it at once, and requests keep
    // their order.
    m_waiting.push_back(Waiting{url, std::move(completion)});
    startWaitingFetches();
}

void ActivityPictureCache::startWaitingFetches() {
    while (m_fetching < kMaxFetchesAtOnce && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Counted before the fetch starts, so that the loop's condition already sees this turn as
        // taken.
        ++m_fetching;
        fetch(std::move(next.url), std::move(next.completion));
    }
}

void ActivityPictureCache::fetchEnded() {
    --m_fetching;
    startWaitingFetches();
}

void ActivityPictureCache::fetch(std::string url, Completion completion) {
    // The weak pointer lets the cache go while a fetch runs. It needs the cache to be owned by a
    // shared_ptr; without one it is empty and results are dropped.
    DispatchQueue::blocking()->async(
        [weak = weak_from_this(), url = std::move(url), completion = std::move(completion)] {
            HttpClient::Request request;
            request.url = url;
            request.timeoutSeconds = kFetchTimeOut;
            request.maxBodyBytes = kMaxPictureBytes;
            auto reply = HttpClient::perform(request);
            if (!reply.isSuccess()) {
                // The turn count belongs to the main thread, so a failed fetch goes back there to
                // give up its turn.
                MainQueue::shared().async([weak] {
                    if (const auto cache = weak.lock()) cache->fetchEnded();
                });
                return;
            }
            // Decoded off the main thread straight to the size it is kept at, so that a decode never holds
            // more than the picture shown where the format allows; a refused picture leaves its view's
            // placeholder. Its turn ends with the decode, when its bytes are gone.
            PictureDecodeWorker::decode(
                std::move(reply.body), {kMaxPictureBytes, kMaxPictureSide},
                [weak, url, completion](QImage image) {
                    const auto cache = weak.lock();
                    if (!cache) return;
                    // Comes before the null check, so that a refused picture frees its turn too.
                    cache->fetchEnded();
                    if (image.isNull()) return;
                    cache->storeImage(url, image);
                    completion(image);
                },
                &keptForm, QSize(kMaxKeptWidth, kMaxKeptHeight));
        });
}

}  // namespace kq
