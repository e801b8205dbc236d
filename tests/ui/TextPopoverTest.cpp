/*
 * Checks hint popovers in two ways: through a VQPopoverShow that queues them, and through the
 * popover its static factory builds. Hints asked for while one is up wait their turn, and each
 * close lets the next one come up once events are processed. Throughout, the window's line edit
 * must keep the focus, since hints appear while the user types.
 */
#include "ScreenTest.h"

#include "ui/controls/VQPopoverContentViewController.h"
#include "ui/controls/VQPopoverShow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace kq {
namespace {

class TextPopoverTest : public test::ScreenTest {};

// The cast is unchecked, so this may only be given popovers whose content is a
// VQPopoverContentViewController. A popover without content gives an empty string.
QString labelText(Popover& popover) {
    auto* content = static_cast<VQPopoverContentViewController*>(popover.contentView());
    return content ? content->contentLabel()->text() : QString();
}

TEST_F(TextPopoverTest, QueuedHintsComeUpOneAfterAnotherAndKeepTheFocus) {
    QWidget window;
    auto layout = std::make_unique<QVBoxLayout>(&window);
    auto field = std::make_unique<QLineEdit>();
    QLineEdit* typed = field.get();
    layout->addWidget(field.release());
    layout.release();  // the window owns its layout
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    typed->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), typed);

    VQPopoverShow hints;
    hints.closePopOver();  // nothing shown: nothing happens
    for (const char* text : {"first", "second", "third"}) {
        hints.showRelativeToRect(typed->rect(), typed, Popover::Edge::MaxY, QString::fromUtf8(text));
    }
    EXPECT_TRUE(hints.popoverView().isShown());
    EXPECT_EQ(labelText(hints.popoverView()), QStringLiteral("first"));
    // The first hint went straight up, so three requests leave two waiting.
    EXPECT_EQ(hints.pendingCount(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), typed);
    QTest::keyClicks(typed, QStringLiteral("ab"));
    EXPECT_EQ(typed->text(), QStringLiteral("ab"));

    hints.closePopOver();
    // The next hint is waited for by running the event loop, so the test does not depend on it
    // being up when closePopOver() returns.
    EXPECT_TRUE(test::pumpEventsUntil([&] { return hints.popoverView().isShown(); }));
    EXPECT_EQ(labelText(hints.popoverView()), QStringLiteral("second"));
    hints.closePopOver();
    EXPECT_TRUE(test::pumpEventsUntil([&] {
        return labelText(hints.popoverView()) == QStringLiteral("third");
    })) << labelText(hints.popoverView()).toStdString();
    EXPECT_EQ(hints.pendingCount(), 0u);
    EXPECT_EQ(QApplication::focusWidget(), typed);
    hints.closePopOver();
}

TEST_F(TextPopoverTest, LongTextWrapsInsideTheMargins) {
    auto popover = VQPopoverShow::createPopoverWithString(
        QStringLiteral("A hint long enough to wrap over several lines of the label"));
    auto* content = static_cast<VQPopoverContentViewController*>(popover->contentView());
    QLabel* label = content->contentLabel();
    EXPECT_EQ(label->width(), VQPopoverContentViewController::kLabelWidth);
    EXPECT_EQ(popover->width(), 100 + 2 * 12);
    // Two margins of 12 and two text lines, less one pixel: with a line height of 15 the popover
    // must be over 53 high, which one line could not reach.
    EXPECT_GT(popover->height(), 2 * 12 + 2 * label->fontMetrics().height() - 1);
    // Pixel (3, 3) lies within the margin of 12, where no text can cover the background.
    EXPECT_TRUE(sameRgb(popover->grab().toImage().pixelColor(3, 3), VQPopoverShow::kBackgroundColor));

    auto empty = VQPopoverShow::createPopoverWithString(std::nullopt);
    EXPECT_TRUE(labelText(*empty).isEmpty());
}

}  // namespace
}  // namespace kq
