#include "ui/QRCode.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

class QRCodeTest : public test::ScreenTest {};

// A finder pattern's centre module is dark and is ringed by light then dark modules; at the bottom-right a
// symbol has none. Reading the three corners tells an upright symbol from a mirrored one.
bool darkAt(const QImage& symbol, int x, int y) {
    return qGray(symbol.pixel(x, y)) < 128;
}

TEST_F(QRCodeTest, SymbolIsUprightWithFindersTopLeftTopRightBottomLeft) {
    const QImage symbol = QRCode::symbolWithInfo("https://download.kqterminal.example/", "L");
    ASSERT_FALSE(symbol.isNull());
    const int q = QRCode::kQuietZoneModules;
    const int last = symbol.width() - 1 - q;
    ASSERT_EQ(symbol.width(), symbol.height());
    // Quiet zone all round.
    for (int i = 0; i < symbol.width(); ++i) {
        EXPECT_FALSE(darkAt(symbol, i, 0));
        EXPECT_FALSE(darkAt(symbol, 0, i));
    }
    auto finderAt = [&](int left, int top) {
        return darkAt(symbol, left, top) && darkAt(symbol, left + 3, top + 3) &&
               !darkAt(symbol, left + 1, top + 1) && darkAt(symbol, left + 6, top + 6) &&
               !darkAt(symbol, left + 5, top + 1);
    };
    EXPECT_TRUE(finderAt(q, q));
    EXPECT_TRUE(finderAt(last - 6, q));
    EXPECT_TRUE(finderAt(q, last - 6));
    EXPECT_FALSE(finderAt(last - 6, last - 6));
}

TEST_F(QRCodeTest, StretchedCodeHasSharpModulesAndScans) {
    const std::string text = "https://download.kqterminal.example/?id=42";
    const QImage code = QRCode::generateQRCodeWithInfo(text, QSize(60, 60));
    ASSERT_EQ(code.size(), QSize(60, 60));
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            const QRgb rgb = code.pixel(x, y);
            ASSERT_TRUE(rgb == qRgb(0, 0, 0) || rgb == qRgb(255, 255, 255))
                << "blurred module at " << x << "," << y;
        }
    }
    EXPECT_EQ(decodeQR(code), text);
}

TEST_F(QRCodeTest, LevelsAndTexts) {
    for (const char* level : {"L", "M", "Q", "H"}) {
        const std::string text = std::string("level ") + level + " 港股通";
        EXPECT_EQ(decodeQR(QRCode::generateQRCodeWithInfo(text, QSize(120, 120), level)), text) << level;
    }
    // Higher levels need more modules for the same text.
    EXPECT_LT(QRCode::symbolWithInfo("0123456789abcdef", "L").width(),
              QRCode::symbolWithInfo("0123456789abcdef", "H").width());
    EXPECT_TRUE(QRCode::generateQRCodeWithInfo("x", QSize(60, 60), "X").isNull());
    EXPECT_TRUE(QRCode::generateQRCodeWithInfo("x", QSize(0, 60)).isNull());
    EXPECT_TRUE(QRCode::symbolWithInfo(std::string(8000, 'x')).isNull());  // beyond the largest symbol
}

}  // namespace
}  // namespace kq
