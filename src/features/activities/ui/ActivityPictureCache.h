#pragma once

#include "platform/Bytes.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kq {

// The pictures of the activity cards and the competition panel: fetched off the main thread from http(s)
// addresses only, at most kMaxPictureBytes, decoded on a worker within kMaxPictureSide a side and the
// decode's time bound (PictureDecodeWorker), and kept in memory by address while the cache lives: the shell
// holds it only while a window shows the pictures, so they go when the last such window closes. What is
// kept is bounded together by kMaxKeptBytes, the pictures used longest ago going first. At most
// kMaxFetchesAtOnce pictures are under way from their fetch to the end of their decode, the others waiting
// their turn as addresses: the bytes read and not yet decoded stay within kMaxFetchesAtOnce ×
// kMaxPictureBytes however many cards ask at once. A picture that fails any check is never shown; its view
// keeps its placeholder. Main thread.
class ActivityPictureCache : public std::enable_shared_from_this<ActivityPictureCache> {
public:
    static constexpr size_t kMaxPictureBytes = size_t{4} << 20;
    static constexpr int kMaxPictureSide = 4096;
    static constexpr size_t kMaxKeptPictures = 200;
    static constexpr size_t kMaxKeptBytes = size_t{64} << 20;
    // The screens stretch a picture over their frame, at most the competition panel's 480 × 240 points, at
    // twice the pixels on dense screens: more is never seen, so a larger side is kept scaled down to this.
    static constexpr int kMaxKeptWidth = 960;
    static constexpr int kMaxKeptHeight = 480;
    static constexpr double kFetchTimeOut = 15.0;
    static constexpr size_t kMaxFetchesAtOnce = 4;

    using Completion = std::function<void(const QImage& image)>;

    // The kept picture of `url`; null when none is kept.
    QImage cachedImage(const std::string& url);
    // Keeps `image` for `url` (also for tests and benchmarks that lay out cards without a server), making
    // room by the byte bound.
    void storeImage(const std::string& url, const QImage& image);
    // Calls `completion` on the main queue with the picture, or never when it cannot be had. A kept picture
    // answers at once, inside the call; a fetch that ends after the cache is gone calls nothing.
    void loadImage(const std::string& url, Completion completion);
    // The bytes of the pictures kept.
    size_t keptBytes() const { return m_keptBytes; }
    // Pictures between the start of their fetch and the end of their decode, and those waiting for a turn.
    size_t fetchesUnderWay() const { return m_fetching; }
    size_t fetchesWaiting() const { return m_waiting.size(); }
    // The picture in `bytes` when it decodes within the bounds (PictureDecoder); null otherwise. Blocks: not
    // on the main thread.
    static QImage decodeChecked(ByteView bytes);
    // `picture` scaled down to kMaxKeptWidth × kMaxKeptHeight where it is larger. Any thread.
    static QImage keptForm(QImage picture);

private:
    struct Kept {
        QImage image;
        uint64_t lastUse = 0;
    };
    struct Waiting {
        std::string url;
        Completion completion;
    };

    void startWaitingFetches();
    void fetch(std::string url, Completion completion);
    void fetchEnded();

    std::map<std::string, Kept> m_images;
    size_t m_keptBytes = 0;
    uint64_t m_uses = 0;
    std::deque<Waiting> m_waiting;
    size_t m_fetching = 0;
};

}  // namespace kq
