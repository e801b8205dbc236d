#pragma once

#include "ScreenTest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>

#include <unistd.h>

namespace kq::test {

// A server's text that, taken for markup, asks Qt's rich-text engine for a picture of 30,000 × 30,000 pixels:
// gigabytes for the tip or the label that lays it out.
inline const QString kImageMarkup = QStringLiteral(R"(<b>x</b><img src="x" width=30000 height=30000>)");

// The same asking for 2,000 pixels square, for a place that lays a text out as soon as it is given it:
// taken for markup there, it fails a test at a cost the test can bear.
inline const QString kBearableImageMarkup = QStringLiteral(R"(<b>x</b><img src="x" width=2000 height=2000>)");

// Laid out plainly, a one-line text of the test's fonts stands well within this; the picture asked for by
// kImageMarkup would be 30,000 pixels high.
inline constexpr int kPlainHeightBound = 400;

// How far the process may grow while a hostile text is shown.
inline constexpr size_t kGrowthBound = size_t{20} << 20;

inline size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// How much the resident set has grown since it was `before`.
inline size_t grownSince(size_t before) {
    const size_t now = residentBytes();
    return now > before ? now - before : 0;
}

// What a tool tip set to `tip` reads: Qt takes a tip for rich text when Qt::mightBeRichText() says so. Only
// parsed, never laid out, so a hostile tip costs nothing here.
inline QString toolTipReads(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// `label` shows its text as it stands, laid out as one plain line would be. Fatal when it does not: the
// caller, under ASSERT_NO_FATAL_FAILURE, then shows nothing that would lay the text out as rich text.
inline void expectPlainLabel(const QLabel& label) {
    ASSERT_EQ(label.textFormat(), Qt::PlainText) << label.text().toStdString();
    EXPECT_LT(label.sizeHint().height(), kPlainHeightBound) << label.text().toStdString();
}

// Qt's tool-tip label while a tip shows, else null.
inline QLabel* shownToolTipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

// Rests the pointer on `widget` at `at` the way Qt does (a tool-tip event), waits for the tip and checks it
// reads `whole` and is laid out small; the tip is hidden again at the end.
inline void expectToolTipShowsLiterally(QWidget& widget, QPoint at, const QString& whole) {
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &help);
    QLabel* tip = nullptr;
    ASSERT_TRUE(pumpEventsUntil([&tip] { return (tip = shownToolTipLabel()) != nullptr; })) << "no tip shown";
    EXPECT_EQ(toolTipReads(QToolTip::text()), whole);
    // Read as rich text, as toolTipReads() read it: the tip's own markup is what keeps the text literal.
    if (Qt::mightBeRichText(QToolTip::text())) {
        EXPECT_NE(tip->textFormat(), Qt::PlainText);
    }
    EXPECT_LT(tip->height(), kPlainHeightBound);
    EXPECT_LT(tip->width(), 4 * whole.size() * tip->fontMetrics().averageCharWidth() + 100);
    EXPECT_FALSE(tip->grab().isNull());
    QToolTip::hideText();
}

}  // namespace kq::test
