// Where the window system draws a panel no title bar (the offscreen platform frames its windows with a thin
// border and no title, as a display without a window manager leaves them bare), a closable panel shows its
// own close control, over a full-size content's corner or in a title bar of its own above any other content;
// the control and Escape close it the way its close box would, wherever the keyboard is in it. In Chinese and
// in English.
#include "ui/Panel.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/PanelTitleBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kq {
namespace {

using namespace std::chrono_literals;

// Takes every key, as the web engine's view does, and hands none back.
class KeyEatingView : public QWidget {
public:
    KeyEatingView() { setFocusPolicy(Qt::StrongFocus); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }
};

constexpr QSize kContentSize(320, 200);

struct FrameCase {
    const char* name;
    uint64_t style;
    bool closable;
    bool titleHidden;
    bool english;
};

class PanelFrame : public test::ScreenTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(nullptr);
    }
    // A panel of `style` titled `title` over a view that eats the keys, shown and exposed.
    std::unique_ptr<Panel> shownPanel(const FrameCase& frame, const QString& title) {
        auto panel = std::make_unique<Panel>(frame.style);
        panel->setWindowTitle(title);
        panel->hidTitled(frame.titleHidden);
        auto view = std::make_unique<KeyEatingView>();
        m_view = view.get();
        panel->setContentView(std::move(view));
        panel->resize(kContentSize);
        panel->show();
        m_view->setFocus();
        return panel;
    }

    KeyEatingView* m_view = nullptr;
};

TEST_P(PanelFrame, DrawsItsOwnTitleBar) {
    const FrameCase& frame = GetParam();
    const test::ScreensInLanguage language(frame.english, m_dir / "resources");
    const auto panel = shownPanel(frame, QStringLiteral("北水资金 Connect Flows"));
    QAbstractButton* close = panel->closeControl();
    if (!frame.closable) {
        EXPECT_EQ(close, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        EXPECT_EQ(panel->ownTitleBar(), nullptr);
        EXPECT_EQ(panel->size(), kContentSize);
        return;
    }
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return close->isVisible(); }, 10000));
    EXPECT_EQ(close->geometry(), QRect(Panel::kCloseControlLeft, Panel::kCloseControlTop,
                                       Panel::kCloseControlSide, Panel::kCloseControlSide));
    EXPECT_EQ(close->toolTip(), frame.english ? QStringLiteral("Close") : QStringLiteral("关闭"));
    EXPECT_FALSE(close->hasFocus());
    // The content keeps its size: below the own title bar, the panel grown by it, or under the control's
    // corner in a full-size content view, which the panel's size counts the title bar in.
    EXPECT_EQ(m_view->size(), kContentSize);
    PanelTitleBar* bar = panel->ownTitleBar();
    if (frame.style & Panel::kStyleFullSizeContentView) {
        EXPECT_EQ(bar, nullptr);
        EXPECT_EQ(m_view->pos(), QPoint(0, 0));
        EXPECT_EQ(panel->size(), kContentSize);
        EXPECT_EQ(panel->childAt(close->geometry().center()), close);
        return;
    }
    EXPECT_EQ(m_view->pos(), QPoint(0, PanelTitleBar::kHeight));
    EXPECT_EQ(panel->size(), kContentSize + QSize(0, PanelTitleBar::kHeight));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, kContentSize.width(), PanelTitleBar::kHeight));
    EXPECT_TRUE(bar->geometry().contains(close->geometry()));
    // The title, unless the panel hides it.
    const QString title = frame.titleHidden ? QString() : QStringLiteral("北水资金 Connect Flows");
    EXPECT_EQ(bar->title(), title);
    EXPECT_EQ(bar->shownTitle(), title);
    EXPECT_TRUE(bar->toolTip().isEmpty());
    // The control lies over the bar, where a click reaches it.
    EXPECT_EQ(panel->childAt(close->geometry().center()), close);
}

using PanelClosing = PanelFrame;

TEST_P(PanelClosing, ByItsControlOrEscape) {
    const FrameCase& frame = GetParam();
    const test::ScreensInLanguage language(frame.english, m_dir / "resources");
    for (const bool byEscape : {false, true}) {
        auto panel = std::make_unique<Panel>(frame.style);
        int guardAsked = 0;
        panel->setWindowShouldClose([&] {
            ++guardAsked;
            ModalLoop::stopModal();
            return true;
        });
        auto view = std::make_unique<KeyEatingView>();
        KeyEatingView* eater = view.get();
        panel->setContentView(std::move(view));
        panel->resize(kContentSize);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { ModalLoop::stop(-1); });
        watchdog.start(20s);
        QTimer::singleShot(0, [&] {
            QAbstractButton* close = panel->closeControl();
            if (!QTest::qWaitFor([&] { return close->isVisible(); }, 10000)) {
                ADD_FAILURE() << "no close control";
                ModalLoop::stop(-1);
                return;
            }
            if (byEscape) {
                eater->setFocus();
                QTest::keyClick(eater, Qt::Key_Escape);
            } else {
                QTest::mouseClick(close, Qt::LeftButton);
            }
        });
        EXPECT_EQ(ModalLoop::run(panel.get()), ModalLoop::kResponseStop) << (byEscape ? "Escape" : "control");
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(guardAsked, 1);
        EXPECT_EQ(eater->keys, 0) << "the page never saw the Escape";
    }
}

const FrameCase kClosable[] = {
    {"TitledChinese", Panel::kStyleTitled | Panel::kStyleClosable, true, false, false},
    {"TitledEnglish", Panel::kStyleTitled | Panel::kStyleClosable, true, false, true},
    // As the F10 page's and the web pages' panels are made: the title hidden.
    {"FullSizeTitleHiddenChinese", Panel::kControllerPanelStyle, true, true, false},
    {"FullSizeTitleHiddenEnglish", Panel::kControllerPanelStyle, true, true, true},
    {"TitledTitleHiddenChinese", Panel::kStyleTitled | Panel::kStyleClosable, true, true, false},
};
const FrameCase kNotClosable[] = {
    {"NotClosableChinese", Panel::kStyleTitled, false, false, false},
    {"NotClosableEnglish", Panel::kStyleTitled, false, false, true},
};

std::string caseName(const ::testing::TestParamInfo<FrameCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Closable, PanelFrame, ::testing::ValuesIn(kClosable), caseName);
INSTANTIATE_TEST_SUITE_P(NotClosable, PanelFrame, ::testing::ValuesIn(kNotClosable), caseName);
INSTANTIATE_TEST_SUITE_P(Closable, PanelClosing, ::testing::ValuesIn(kClosable), caseName);

using PanelFrameRules = test::ScreenTest;

TEST_F(PanelFrameRules, ATitleBarIsAFrameDeeperAtTheTopThanAtTheBottom) {
    EXPECT_FALSE(Panel::windowSystemDrawsTitleBar(QMargins()));            // no window manager
    EXPECT_FALSE(Panel::windowSystemDrawsTitleBar(QMargins(2, 2, 2, 2)));  // a border alone
    EXPECT_TRUE(Panel::windowSystemDrawsTitleBar(QMargins(1, 20, 1, 5)));  // a manager's title bar
    EXPECT_TRUE(Panel::windowSystemDrawsTitleBar(QMargins(0, 30, 0, 0)));
}

// A content that closes or cancels on Escape itself keeps it: two shortcuts of one key would both go dead.
TEST_F(PanelFrameRules, AContentWithAnEscapeOfItsOwnKeepsIt) {
    Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
    auto view = std::make_unique<KeyEatingView>();
    KeyEatingView* eater = view.get();
    int cancelled = 0;
    auto* own = new QShortcut(QKeySequence(Qt::Key_Escape), view.get());  // owned by the view
    own->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(own, &QShortcut::activated, [&] { ++cancelled; });
    panel.setContentView(std::move(view));
    panel.resize(kContentSize);
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    eater->setFocus();
    QTest::keyClick(eater, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(panel.isVisible());
}

// A title too long for the own title bar loses its middle there and shows whole in the bar's tool tip.
TEST_F(PanelFrameRules, ALongTitleIsCutInTheMiddleAndWholeInTheToolTip) {
    for (const bool english : {false, true}) {
        const test::ScreensInLanguage language(english, m_dir / "resources");
        const QString title = english ? QStringLiteral("Hong Kong Stock Trading Contest of the Whole Season")
                                      : QStringLiteral("港股模拟交易大赛第二季度全体参赛者排行榜与奖励说明");
        Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
        panel.setWindowTitle(title);
        panel.setContentView(std::make_unique<QWidget>());
        panel.resize(160, 120);
        panel.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.ownTitleBar() != nullptr; }, 10000));
        PanelTitleBar* bar = panel.ownTitleBar();
        EXPECT_NE(bar->shownTitle(), title);
        EXPECT_TRUE(bar->shownTitle().contains(QChar(0x2026)));
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->shownTitle()),
                  bar->width() - 2 * (Panel::kCloseControlLeft * 2 + Panel::kCloseControlSide));
        EXPECT_EQ(bar->toolTip(), title);
        // Retitled shorter, it shows whole and needs no tool tip.
        panel.setWindowTitle(QStringLiteral("OK"));
        EXPECT_EQ(bar->shownTitle(), QStringLiteral("OK"));
        EXPECT_TRUE(bar->toolTip().isEmpty());
    }
}

}  // namespace
}  // namespace kq
