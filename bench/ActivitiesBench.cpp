// The share button's capture and the popular-activities window's page: a 1440 × 900 screen captured for
// sharing with the information band and its QR code, and a page of 20 activity cards laid out and painted
// with their pictures already kept. Offscreen, with its own main for the application object.

#include "features/activities/core/ActiveDetailData.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "features/activities/ui/KQPopularActivitiesView.h"
#include "ui/KQShareButton.h"
#include "ui/SharePicture.h"
#include "ui/controls/XQButton.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kq;

constexpr int kCards = 20;

void BM_ShareCaptureOf1440x900Screen(benchmark::State& state) {
    QWidget screen;
    screen.resize(1440, 900);
    auto* grid = new QGridLayout(&screen);
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 8; ++column) {
            grid->addWidget(new QLabel(QStringLiteral("00700 腾讯控股 %1").arg(row * 8 + column)), row,
                            column);
        }
    }
    auto* button = new KQShareButton(&screen);
    button->setGeometry(1400, 10, 20, 20);
    screen.show();
    for (auto _ : state) {
        // As the menu does: the button is hidden while the picture is taken.
        button->shareButton()->hide();
        const QImage picture = SharePicture::imageFromView(&screen);
        button->shareButton()->show();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ShareCaptureOf1440x900Screen)->Unit(benchmark::kMillisecond);

std::shared_ptr<const ActiveDetailData> activityCard(int index) {
    auto record =
        ActiveDetailData::initWithDic({{"cd", "2026-12-19"},
                                       {"pt", "新股认购季 第" + std::to_string(index + 1) + "期"},
                                       {"pd", "活动期间完成任务即可领取奖励。"},
                                       {"pp", "https://bench.invalid/picture?n=" + std::to_string(index)},
                                       {"url", "https://bench.invalid/page?n=" + std::to_string(index)}});
    return record;
}

void BM_PageOf20CardsWithKeptPictures(benchmark::State& state) {
    KQPopularActivitiesView::Activities page;
    const auto pictures = std::make_shared<ActivityPictureCache>();
    for (int i = 0; i < kCards; ++i) {
        page.push_back(activityCard(i));
        QImage picture(480, 160, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(40 + i * 9, 90, 200));
        painter.end();
        pictures->storeImage(page.back()->m_pp(), picture);
    }
    KQPopularActivitiesView list(pictures);
    list.resize(420, 640);
    list.show();
    for (auto _ : state) {
        list.removeDataSource();
        list.showData(page);
        const QImage painted = list.grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_PageOf20CardsWithKeptPictures)->Unit(benchmark::kMillisecond);

}  // namespace
