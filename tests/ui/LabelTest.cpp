#include "ScreenTest.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "ui/Fonts.h"
#include "ui/controls/NSLabel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>

#include <cmath>

namespace kq {
namespace {

class LabelTest : public test::ScreenTest {
protected:
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }

    // The leftmost and topmost columns and rows that hold a pixel other than the background.
    static QRect inkBox(const QImage& image, const QColor& background) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!sameRgb(image.pixelColor(x, y), background, 30)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }
};

TEST_F(LabelTest, Defaults) {
    NSLabel label;
    EXPECT_EQ(label.font(), Fonts::labelFontOfSize(12));
    EXPECT_EQ(label.textColor(), QColor(Qt::black));
    EXPECT_EQ(label.backgroundColor(), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(label.numberOfLines(), 1);
    EXPECT_EQ(label.textAlignment(), NSLabel::kAlignmentLeft);
    EXPECT_EQ(label.lineBreakMode(), NSLabel::kLineBreakByTruncatingTail);
    EXPECT_EQ(label.preferredMaxLayoutWidth(), 0);
    EXPECT_FALSE(label.isVerticaltextAlignment());
    EXPECT_EQ(label.paddingLeft(), 0);
    EXPECT_FALSE(label.text());
    EXPECT_FALSE(label.attributedText());
}

TEST_F(LabelTest, NilSettersRestoreDefaults) {
    NSLabel label;
    label.setFont(Fonts::systemFontOfSize(20));
    label.setTextColor(QColor(Qt::red));
    label.setBackgroundColor(QColor(Qt::blue));
    label.setFont(std::nullopt);
    label.setTextColor(std::nullopt);
    label.setBackgroundColor(std::nullopt);
    EXPECT_EQ(label.font(), NSLabel::defaultFont());
    EXPECT_EQ(label.textColor(), NSLabel::defaultTextColor());
    EXPECT_EQ(label.backgroundColor(), NSLabel::defaultBackgroundColor());
}

TEST_F(LabelTest, TextAndAttributedTextExcludeEachOther) {
    NSLabel label;
    label.setAttributedText(AttributedString("rich"));
    label.setText(QString("plain"));
    EXPECT_FALSE(label.attributedText());
    EXPECT_EQ(label.text(), QString("plain"));
    label.setAttributedText(AttributedString("rich"));
    EXPECT_FALSE(label.text());
    EXPECT_EQ(label.attributedText()->string(), "rich");
}

TEST_F(LabelTest, IntrinsicSizeAndBaseline) {
    NSLabel label;
    label.setText(QString("Quote 12.5"));
    const QFontMetricsF metrics(label.font());
    const QSize size = label.intrinsicContentSize();
    EXPECT_NEAR(size.width(), std::ceil(metrics.horizontalAdvance("Quote 12.5")), 1);
    EXPECT_NEAR(size.height(), std::ceil(metrics.ascent() + metrics.descent()), 1);
    EXPECT_NEAR(label.baselineOffsetFromBottom(), std::ceil(metrics.descent()), 1);

    // Padding moves the text, not the size.
    label.setPaddingLeft(10);
    EXPECT_EQ(label.intrinsicContentSize(), size);
    EXPECT_EQ(label.drawingRect().x(), 10);

    label.setText(std::nullopt);
    EXPECT_EQ(label.intrinsicContentSize(), QSize(0, 0));
}

TEST_F(LabelTest, OneLineTruncatesAndZeroWraps) {
    const QString text("one two three four five six seven eight");
    NSLabel label;
    label.setBackgroundColor(QColor(Qt::white));
    label.setNumberOfLines(2);  // any value other than 0 is one line
    label.setText(text);
    label.resize(80, 60);
    const QImage oneLine = render(label);
    const QRect oneBox = inkBox(oneLine, Qt::white);
    EXPECT_LT(oneBox.height(), QFontMetricsF(label.font()).height() + 1);
    EXPECT_LE(oneBox.right(), 79);

    label.setNumberOfLines(0);
    label.setLineBreakMode(NSLabel::kLineBreakByTruncatingTail);  // no effect when wrapping
    label.setText(text);
    const QImage wrapped = render(label);
    const QRect wrappedBox = inkBox(wrapped, Qt::white);
    EXPECT_GT(wrappedBox.height(), 2 * QFontMetricsF(label.font()).height());
    EXPECT_LT(wrappedBox.top(), 6) << "wrapped text starts at the top";
}

TEST_F(LabelTest, PaintsBackgroundTextAndPadding) {
    NSLabel label;
    const QColor background = skinColor("g-background1", 0);
    label.setBackgroundColor(background);
    label.setTextColor(QColor(Qt::black));
    label.setText(QString("IIII"));
    label.resize(100, 20);
    const QImage plain = render(label);
    EXPECT_TRUE(sameRgb(plain.pixelColor(95, 2), background));
    const QRect box = inkBox(plain, background);
    ASSERT_TRUE(box.isValid());
    EXPECT_LE(box.left(), 2);
    // The single line's baseline sits at the drawing rectangle's y above the bottom edge.
    EXPECT_NEAR(box.bottom() + 1, 20 - label.drawingRect().y(), 1.5);

    label.setPaddingLeft(10);
    label.update();
    const QRect padded = inkBox(render(label), background);
    EXPECT_EQ(padded.left(), box.left() + 10);

    NSLabel empty;
    empty.setBackgroundColor(background);
    empty.resize(30, 10);
    const QImage only = render(empty);
    EXPECT_FALSE(inkBox(only, background).isValid());
}

TEST_F(LabelTest, VerticalCentring) {
    NSLabel label;
    label.resize(100, 20);
    label.setIsVerticaltextAlignment(true);
    label.setText(QString("Hxg"));
    const double ink = QFontMetricsF(label.font()).tightBoundingRect("Hxg").height();
    EXPECT_DOUBLE_EQ(label.drawingRect().y(), (20 - ink) / 2);

    const QString chinese = QString::fromUtf8("H\u4E2D");
    label.setText(chinese);
    const double chineseInk = QFontMetricsF(label.font()).tightBoundingRect(chinese).height();
    EXPECT_DOUBLE_EQ(label.drawingRect().y(), (20 - chineseInk) / 2 + 1);

    const QString emoji = QString::fromUtf8("H\U0001F600");
    label.setText(emoji);
    const double emojiInk = QFontMetricsF(label.font()).tightBoundingRect(emoji).height();
    EXPECT_DOUBLE_EQ(label.drawingRect().y(), (20 - emojiInk) / 2);
}

TEST_F(LabelTest, IsChineseAndOpacity) {
    EXPECT_FALSE(NSLabel::isChinese(std::nullopt));
    EXPECT_FALSE(NSLabel::isChinese(QString()));
    EXPECT_FALSE(NSLabel::isChinese(QString("abc \u00E9")));  // two UTF-8 bytes
    EXPECT_TRUE(NSLabel::isChinese(QString::fromUtf8("a\u4E2D")));
    EXPECT_TRUE(NSLabel::isChinese(QString::fromUtf8("\uFF0C")));  // full-width comma
    EXPECT_FALSE(NSLabel::isChinese(QString::fromUtf8("\U0001F600")));

    NSLabel label;
    label.setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.99f));
    EXPECT_FALSE(label.isOpaque());
    label.setBackgroundColor(QColor::fromRgbF(1, 1, 1, 1.0f));
    EXPECT_TRUE(label.isOpaque());
}

TEST_F(LabelTest, ArchiveRoundTrip) {
    NSLabel label;
    label.setGeometry(3, 4, 120, 22);
    label.setFont(Fonts::boldSystemFontOfSize(15));
    label.setTextColor(QColor(10, 20, 30));
    label.setBackgroundColor(QColor(200, 210, 220, 128));
    label.setNumberOfLines(0);
    label.setTextAlignment(NSLabel::kAlignmentCenter);
    label.setLineBreakMode(NSLabel::kLineBreakByTruncatingMiddle);
    label.setPreferredMaxLayoutWidth(80);
    label.setPaddingLeft(7);
    label.setIsVerticaltextAlignment(true);
    label.setText(QString("Volume"));
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(label);
    const auto copy = KeyedUnarchiver::unarchiveObjectWithData<NSLabel>(data);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->geometry(), QRect(3, 4, 120, 22));
    EXPECT_EQ(copy->text(), QString("Volume"));
    EXPECT_EQ(copy->font(), label.font());
    EXPECT_EQ(copy->textColor(), label.textColor());
    EXPECT_EQ(copy->backgroundColor(), label.backgroundColor());
    EXPECT_EQ(copy->numberOfLines(), 0);
    EXPECT_EQ(copy->textAlignment(), NSLabel::kAlignmentCenter);
    EXPECT_EQ(copy->lineBreakMode(), NSLabel::kLineBreakByTruncatingMiddle);
    EXPECT_EQ(copy->preferredMaxLayoutWidth(), 80);
    EXPECT_EQ(copy->paddingLeft(), 0) << "not archived";
    EXPECT_FALSE(copy->isVerticaltextAlignment()) << "not archived";

    AttributedString rich("Up 3%", TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::red)});
    rich.setAttributes(TextAttributes{std::nullopt, QColor(Qt::green)}, 3, 2);
    label.setAttributedText(rich);
    const auto richCopy =
        KeyedUnarchiver::unarchiveObjectWithData<NSLabel>(KeyedArchiver::archivedDataWithRootObject(label));
    ASSERT_NE(richCopy, nullptr);
    EXPECT_FALSE(richCopy->text());
    EXPECT_EQ(richCopy->attributedText(), rich);
}

// An archive written by an older layout: only the text.
class SparseLabelArchive : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return std::string(NSLabel::kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeString("Bid", "text"); }
    bool initWithCoder(const KeyedUnarchiver&) override { return true; }
};

TEST_F(LabelTest, ArchiveWithoutSettingsTakesDefaults) {
    const auto label = KeyedUnarchiver::unarchiveObjectWithData<NSLabel>(
        KeyedArchiver::archivedDataWithRootObject(SparseLabelArchive()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Bid"));
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->textAlignment(), NSLabel::kAlignmentLeft);
    EXPECT_EQ(label->lineBreakMode(), NSLabel::kLineBreakByTruncatingTail);
    EXPECT_EQ(label->preferredMaxLayoutWidth(), 0);
    EXPECT_EQ(label->font(), NSLabel::defaultFont());
    EXPECT_EQ(label->textColor(), NSLabel::defaultTextColor());
    EXPECT_EQ(label->backgroundColor(), NSLabel::defaultBackgroundColor());
}

}  // namespace
}  // namespace kq
