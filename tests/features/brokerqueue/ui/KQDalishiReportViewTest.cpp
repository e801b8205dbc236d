#include "features/brokerqueue/ui/KQDalishiReportView.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/brokerqueue/ui/KQDalishiViewController.h"

#include "ScreenTest.h"
#include "platform/Bundle.h"
#include "support/PaintedRegion.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kq::test {
namespace {

class KQDalishiReportViewTest : public ScreenTest {};

bool hasHan(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    }
    return false;
}

// The quote block's captions come in the interface's language from the application's own tables: none is
// left in Chinese in English, and none shows its spaced key in traditional Chinese.
TEST_F(KQDalishiReportViewTest, CaptionsSpeakTheInterfacesLanguage) {
    for (const char* language : {"en", "zh-Hant"}) {
        SCOPED_TRACE(language);
        const auto folder = m_dir / "resources" / "strings" / language;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / language / "Localizable.strings",
                                   folder / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        Bundle::setPreferredLanguage(language);
        KQDalishiReportView view;
        for (int row = 0; row < KQDalishiReportView::kRows; ++row) {
            const QString caption = view.captionLabel(row)->text();
            SCOPED_TRACE(caption.toStdString());
            EXPECT_FALSE(caption.isEmpty());
            if (std::string(language) == "en") {
                EXPECT_FALSE(hasHan(caption));
            } else {
                EXPECT_FALSE(caption.contains(QStringLiteral("    ")));
            }
        }
    }
    Bundle::setPreferredLanguage("");
}

// Each caption stays level with the figure it names in either language, and ends before the figures'
// column: the English captions' lines are shorter than the Chinese, and chained one under another they
// would climb away from their figures ("High" beside the turnover).
TEST_F(KQDalishiReportViewTest, CaptionsStayLevelWithTheirFiguresAndNoRowShowsCut) {
    std::vector<int> chinese;
    for (const char* language : {"zh-Hans", "en"}) {
        SCOPED_TRACE(language);
        const auto folder = m_dir / "resources" / "strings" / language;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / language / "Localizable.strings",
                                   folder / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        Bundle::setPreferredLanguage(language);
        KQDalishiReportView view;
        view.resize(197, 330);
        view.show();
        QApplication::processEvents();
        for (int row = 0; row < KQDalishiReportView::kRows; ++row) {
            const QLabel* caption = view.captionLabel(row);
            SCOPED_TRACE(caption->text().toStdString());
            const int middle = caption->geometry().center().y();
            if (chinese.size() < static_cast<size_t>(KQDalishiReportView::kRows)) {
                chinese.push_back(middle);
            } else {
                EXPECT_NEAR(middle, chinese[static_cast<size_t>(row)], 1);
            }
            EXPECT_LE(caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()),
                      view.valueLabel(row)->x());
        }
        // In the window's own size the block holds the rows it can show whole and leaves the rest out.
        view.resize(197, KQDalishiViewController::kHeight - KQDalishiTitleView::kHeight -
                             KQDalishiViewController::kBrokerSeatHeight);
        QApplication::processEvents();
        int shown = 0;
        for (int row = 0; row < KQDalishiReportView::kRows; ++row) {
            const QLabel* caption = view.captionLabel(row);
            EXPECT_EQ(caption->isVisible(), view.valueLabel(row)->isVisible()) << row;
            if (!caption->isVisible()) continue;
            ++shown;
            EXPECT_LE(caption->geometry().bottom(), view.height()) << caption->text().toStdString();
            EXPECT_LE(view.valueLabel(row)->geometry().bottom(), view.height()) << row;
        }
        EXPECT_GE(shown, 6);
    }
    Bundle::setPreferredLanguage("");
}

// The values are filled with the window's background beneath them: a new value repaints its label alone, the
// window then shows what a whole repaint draws, with nothing left of a longer value, and a new palette (a
// change of skin) fills them anew.
TEST_F(KQDalishiReportViewTest, ANewValueRepaintsItsLabelAlone) {
    QWidget window;
    window.resize(200, 330);
    KQDalishiReportView view(&window);
    view.setGeometry(0, 0, 200, 330);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DalishiQuote quote;
    quote.stockCode = "E00700";
    quote.nominal = 380.2f;
    quote.prevclose = 379.0f;
    quote.shares = 1.0e6f;
    view.setReportData(quote);
    QApplication::processEvents();
    PaintedRegion beneath;
    PaintedRegion value;
    window.installEventFilter(&beneath);
    view.installEventFilter(&beneath);
    QLabel* shares = view.valueLabel(4);
    shares->installEventFilter(&value);
    const auto shown = [&window] {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [&window] { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const float shares : {123456789.0f, 7.0f}) {
        beneath.region = value.region = {};
        quote.shares = shares;
        view.setReportData(quote);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !value.region.isEmpty(); })) << shares;
        EXPECT_TRUE(beneath.region.isEmpty()) << shares;
        EXPECT_EQ(shown(), drawn()) << shares;
    }
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(20, 30, 40));
    window.setPalette(palette);
    EXPECT_EQ(shares->palette().color(QPalette::Window), QColor(20, 30, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == drawn(); }));
}

}  // namespace
}  // namespace kq::test
