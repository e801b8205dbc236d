// The personal centre's two costs: a 4000 × 3000 head picture re-encoded for the upload on a worker thread
// by the upload's own size rule (the JPEG at quality 0.7 and the smaller one it asks for when that is too
// large, both from one decode), and the account summary rebuilt from a log-in reply with 20 packages
// (records read, package text and renewal hint). Offscreen, with its own main for the application object.

#include "features/account/core/BottomStateBarNetWorkModel.h"
#include "features/account/ui/AccountPictures.h"
#include "foundation/VEZServicePackage.h"
#include "http/RequestManager.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <future>
#include <string>

namespace {

using namespace kq;

Bytes photoLikePicture() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    // Detail, as a photograph has, so the encoder has real work.
    for (int i = 0; i < 4000; ++i) {
        painter.setPen(QColor((i * 37) % 255, (i * 91) % 255, (i * 53) % 255));
        painter.drawLine((i * 97) % 4000, (i * 61) % 3000, (i * 13) % 4000, (i * 29) % 3000);
    }
    painter.end();
    return AccountPictures::encodeJpeg(image, 0.95).value_or(Bytes());
}

void BM_HeadPictureEncodedForUploadOffMainThread(benchmark::State& state) {
    const Bytes picture = photoLikePicture();
    RequestManager::setJpegEncoder(&AccountPictures::jpegPicture);
    size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = std::async(std::launch::async,
                                  [&picture] { return RequestManager::uploadImageData(picture, 0.7); });
        bytes = encoded.get().size();
        benchmark::DoNotOptimize(bytes);
    }
    RequestManager::setJpegEncoder(nullptr);
    state.counters["upload_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HeadPictureEncodedForUploadOffMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SummaryRebuiltFromLoginReplyOf20Packages(benchmark::State& state) {
    const int32_t ids[] = {30000, 30100, 30200, 30300, 30700, 30710, 30720, 30900, 30901, 30500};
    nlohmann::json packages = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        packages.push_back(
            {{"id", ids[i % 10]}, {"date", "2027-0" + std::to_string(1 + i % 9) + "-15 23:59:59"}});
    }
    const auto now = std::chrono::system_clock::now();
    for (auto _ : state) {
        AppUser::ServicePackages list;
        for (const auto& dictionary : packages)
            list.push_back(VEZServicePackage::objectWithDictionary(dictionary, 1, now));
        BottomStateBarNetWorkModel model;
        model.setPackages(std::move(list));
        std::string text = model.strPackage(1);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(model.showXu());
    }
}
BENCHMARK(BM_SummaryRebuiltFromLoginReplyOf20Packages)->Unit(benchmark::kMicrosecond);

// The same without reading the reply: the screen's part alone, over packages the log-in has read already.
void BM_SummaryTextOf20ReadPackages(benchmark::State& state) {
    const auto now = std::chrono::system_clock::now();
    AppUser::ServicePackages list;
    for (int i = 0; i < 20; ++i) {
        list.push_back(VEZServicePackage::objectWithDictionary(
            {{"id", i % 2 ? 30000 : 30700}, {"date", "2027-03-15 23:59:59"}}, 1, now));
    }
    for (auto _ : state) {
        BottomStateBarNetWorkModel model;
        model.setPackages(list);
        std::string text = model.strPackage(1);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(model.showXu());
    }
}
BENCHMARK(BM_SummaryTextOf20ReadPackages)->Unit(benchmark::kMicrosecond);

}  // namespace
