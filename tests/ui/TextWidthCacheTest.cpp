#include "ui/TextWidthCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

// The kept advances are QFontMetrics' own, per font: a text is measured once per font it is asked in.
TEST(TextWidthCacheTest, KeepsQFontMetricsAdvancesByFontAndText) {
    QFont label("DejaVu Sans");
    label.setPixelSize(12);
    QFont bold = label;
    bold.setBold(true);
    QFont small = label;
    small.setPixelSize(11);
    const std::vector<QString> texts = {"09:30:05", "1.23万", "887", "", "长和"};
    TextWidthCache cache;
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {label, bold, small}) {
            for (const QString& text : texts) {
                EXPECT_EQ(cache.advance(font, text), QFontMetrics(font).horizontalAdvance(text))
                    << text.toStdString();
            }
        }
        EXPECT_EQ(cache.measuredCount(), 3 * texts.size()) << "round " << round;
    }
}

// Past its bound a font's texts are forgotten and measured again when asked.
TEST(TextWidthCacheTest, ForgetsAFontsTextsPastItsBound) {
    QFont font("DejaVu Sans");
    TextWidthCache cache;
    for (qsizetype i = 0; i < TextWidthCache::kMaxTextsPerFont; ++i) {
        cache.advance(font, QString::number(i));
    }
    cache.advance(font, "0");
    EXPECT_EQ(cache.measuredCount(), static_cast<size_t>(TextWidthCache::kMaxTextsPerFont));
    cache.advance(font, "one more");
    cache.advance(font, "0");
    EXPECT_EQ(cache.measuredCount(), static_cast<size_t>(TextWidthCache::kMaxTextsPerFont) + 2);
}

}  // namespace
}  // namespace kq
