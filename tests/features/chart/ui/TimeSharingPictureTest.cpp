// The time-sharing charts' panes on the test skin against pictures kept in fixtures/: drawing the frame more
// cheaply must leave what the user sees as it was. Only the inside of the panes is compared, where no text is
// drawn, so the pictures do not hang on the font's rendering.
#include "ScreenTest.h"
#include "support/TestSupport.h"

#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/KlineView.h"
#include "../core/MinuteWalk.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace kq {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 400;

// How far two pictures are apart inside a rectangle.
struct Difference {
    int pixels = 0;
    int largest = 0;  // the largest difference of one colour channel
};

Difference compare(const QImage& a, const QImage& b, const QRect& area) {
    Difference difference;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            if (channel > 0) {
                ++difference.pixels;
                difference.largest = std::max(difference.largest, channel);
            }
        }
    }
    return difference;
}

class TimeSharingPictureTest : public test::ScreenTest {
protected:
    // Draws `item` as the host view does and compares the inside of its panes with the kept picture `name`.
    Difference compareWithKept(const std::shared_ptr<KlineItemFS>& item, const char* name) {
        KlineView view(KlineItem::kModeFull);
        view.resize(kWidth, kHeight);
        view.setKlineItem(item);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        view.drawPass(painter, 1);
        painter.end();
        const auto path = kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / name;
        const QImage kept(QString::fromStdString(path.string()));
        EXPECT_EQ(kept.size(), image.size()) << name;
        if (kept.size() != image.size()) {
            return {kWidth * kHeight, 255};
        }
        // Inside the frame lines of the price pane and the volume pane, and the gap between them.
        const QRect panes(static_cast<int>(item->m_ux()) + 1, static_cast<int>(item->m_uy()) + 1,
                          static_cast<int>(item->m_uwidth()) - 2,
                          static_cast<int>(item->m_dmaxY() - item->m_uy()) - 2);
        return compare(image, kept.convertToFormat(QImage::Format_RGB32), panes);
    }
};

// The fill under the price line is drawn on whole pixels. Its top edge runs along the antialiased line, so
// the pixels there move by a few levels at most; only where a day's fill ends or starts inside a pixel column
// (the days' seams of the multi-day chart) does one column change by more, up to 20 levels of 255.
TEST_F(TimeSharingPictureTest, PanesDrawAsBefore) {
    auto one = std::make_shared<KlineItemFS>("SH600000", KlineItem::kModeFull);
    one->setJszbType(KlineItemFS::kJszbVolume);
    one->setOpenCloseTime({{93000, 120000}, {130000, 160000}});
    auto points = test::minuteWalk(20240102, 9 * 60 + 30, 150, 7);
    const auto afternoon = test::minuteWalk(20240102, 13 * 60, 180, 8);
    points.insert(points.end(), afternoon.begin(), afternoon.end());
    one->setPrevClose(20);
    one->setFsData(std::make_shared<const KlineItemFS::Points>(std::move(points)));

    auto several = std::make_shared<KlineItemMultipleFS>("SH600000", KlineItem::kModeFull);
    several->setJszbType(KlineItemFS::kJszbVolume);
    several->setHistorySessions([](int32_t) { return FSTimeObject::SessionList{{0, 240000}}; });
    auto days = std::make_shared<KlineItemMultipleFS::Days>();
    for (int d = 0; d < 8; ++d) {
        days->push_back(test::minuteWalk(20240102 + d, 0, 1440, static_cast<uint32_t>(d + 1)));
    }
    several->setPrevClose(20);
    several->setFsDatas(days);

    const struct {
        const char* name;
        std::shared_ptr<KlineItemFS> item;
        int pixels;
        int largest;
    } cases[] = {
        {"one_day_panes.png", one, 1700, 4},
        {"eight_days_panes.png", several, 4400, 20},
    };
    for (const auto& c : cases) {
        const Difference difference = compareWithKept(c.item, c.name);
        EXPECT_LE(difference.pixels, c.pixels) << c.name;
        EXPECT_LE(difference.largest, c.largest) << c.name;
    }
}

}  // namespace
}  // namespace kq
