#pragma once

#include "platform/Bytes.h"

#include <QImage>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kq {

// The pictures of the activity cards and the competition panel: fetched off the main thread from http(s)
// addresses only, at most kMaxPictureBytes, decoded there within kMaxPictureSide a side, kept in memory by
// address while the cache lives (the shell keeps one for the run and hands it to both windows). A picture
// that fails any check is never shown; its view keeps its placeholder. Main thread.
class ActivityPictureCache : public std::enable_shared_from_this<ActivityPictureCache> {
public:
    static constexpr size_t kMaxPictureBytes = size_t{4} << 20;
    static constexpr int kMaxPictureSide = 4096;
    static constexpr size_t kMaxKeptPictures = 200;
    static constexpr double kFetchTimeOut = 15.0;

    using Completion = std::function<void(const QImage& image)>;

    // The kept picture of `url`; null when none is kept.
    QImage cachedImage(const std::string& url) const;
    // Keeps `image` for `url` (also for tests and benchmarks that lay out cards without a server).
    void storeImage(const std::string& url, const QImage& image);
    // Calls `completion` on the main queue with the picture, or never when it cannot be had. A kept picture
    // answers at once, inside the call; a fetch that ends after the cache is gone calls nothing.
    void loadImage(const std::string& url, Completion completion);
    // The picture in `bytes` when it decodes within the bounds (PictureDecoder); null otherwise. Any thread.
    static QImage decodeChecked(ByteView bytes);

private:
    std::map<std::string, QImage> m_images;
};

}  // namespace kq
