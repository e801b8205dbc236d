#pragma once

#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "ui/PictureDecoder.h"

#include <QImage>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>

class QObject;

namespace kq {

// Decodes pictures that came from outside off the main thread: on the blocking pool, a few at a time (a
// decode may take 64 MiB), each within its time bound. A decode still running past the bound is abandoned:
// its picture is refused at once and the decode is asked to stop (its reader is handed no more bytes); it
// keeps its place among the few until it has really ended, so abandoned decodes never pile up. Screens show
// their placeholder until the completion brings the picture.
class PictureDecodeWorker {
public:
    // A real served picture decodes in well under a second even on a loaded machine under sanitizers.
    static constexpr std::chrono::seconds kTimeBound{10};
    static constexpr size_t kMaxDecodesAtOnce = 2;
    // What the decodes running at once may take together (PictureDecoder::decodingBytes): the largest
    // picture's, so that a second large one waits for the first while small ones go beside it.
    static constexpr size_t kMaxDecodingBytes = size_t{PictureDecoder::kAllocationLimitMB} << 20;

    // Ends soon once `stop` is asked, with any picture: it is dropped.
    using Decoder = std::function<QImage(ByteView data, PictureBounds bounds, std::stop_token stop)>;
    // Runs on the worker after a decode that gave a picture (e.g. scales it to what the screen shows).
    using Prepare = std::function<QImage(QImage picture)>;
    // The picture, or a null one when it was refused (past its bounds, undecodable, past the time bound).
    // On the main thread, exactly once.
    using Completion = std::function<void(QImage picture)>;

    // Tests shorten the bound, step a manual clock past it, or hand in a decoder of their own.
    struct Settings {
        Clock::Duration timeBound = kTimeBound;
        std::shared_ptr<Clock> clock;  // null: the system clock
        Decoder decoder;               // null: PictureDecoder::decode
    };

    // From any thread. `shown` bounds the decoded picture's sides (PictureDecoder::decode).
    static void decode(Bytes bytes, PictureBounds bounds, Completion completion, Prepare prepare = {},
                       QSize shown = {});
    // The same, the completion called only while `receiver` (not null) lives.
    static void decode(const QObject* receiver, Bytes bytes, PictureBounds bounds, Completion completion,
                       Prepare prepare = {}, QSize shown = {});

    static Settings settings();
    static void setSettings(Settings settings);
    // Decodes started and not yet ended, abandoned ones included.
    static size_t runningCount();
};

}  // namespace kq
