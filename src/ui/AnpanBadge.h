#pragma once

#include <QImage>
#include <QSizeF>

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The grey-market ("暗盘": trading of newly listed Hong Kong shares the evening before their first day) marks
// drawn on charts, the broker queue and the IPO detail: two large translucent badges and a small orange
// marker.
//
// Positions are designed with y up and the text's bottom-left corner at the given point; they are turned
// into QImage coordinates once, when drawn. Sizes are in points, one pixel each.
class AnpanBadge {
public:
    static constexpr std::string_view kLogoTitleKey = "暗   盘   交   易";
    static constexpr std::string_view kOpenTimeTitleKey = "暗盘交易时间段";
    static constexpr std::string_view kSourcePrefixKey = "信息来源:";
    static constexpr std::string_view kMissingText = "--";

    // Badges at least this wide get the larger fonts.
    static constexpr double kLargeWidth = 200;
    static constexpr double kLogoTitleFontSize = 24;
    static constexpr double kLogoTitleSmallFontSize = 18;
    static constexpr double kLogoLineFontSize = 13;
    static constexpr double kLogoLineSmallFontSize = 11;
    static constexpr double kOpenTimeFontSize = 18;
    static constexpr double kOpenTimeSmallFontSize = 14;
    static constexpr double kCornerRadius = 8;

    static constexpr double kMarkerFontSize = 12;
    // Room around the marker's text when it sizes itself.
    static constexpr double kMarkerHorizontalPadding = 4;
    static constexpr double kMarkerVerticalPadding = 2;

    // The fonts a badge of `width` uses: title and second line, in points.
    struct FontSizes {
        double title;
        double line;
    };
    static FontSizes logoFontSizes(double width);
    static FontSizes openTimeFontSizes(double width);

    // "暗 盘 交 易" over "信息来源:" and the source ("--" when absent). Nothing for a negative width or
    // height; an empty image for a zero one.
    static std::optional<QImage> drawAnpanLogo(const std::optional<std::string>& source, QSizeF size);
    // "暗盘交易时间段" over the time text ("--" when absent).
    static std::optional<QImage> drawAnpanopenTime(const std::optional<std::string>& time, QSizeF size);
    // White text on an orange rounded rectangle; the zero size fits the text with a little room. The skin
    // does not change it.
    static QImage drawAnPanMarketIcon(const std::string& text, QSizeF size, double cornerRadius);
    static QSizeF marketIconSizeForText(const std::string& text);
};

}  // namespace kq
