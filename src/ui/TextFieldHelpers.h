#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace kq {

// Text-field operations the screens share: themed placeholders, plain labels, number checks and shrinking a
// field's font until its text fits. Main thread, except the two number checks.
class TextFieldHelpers {
public:
    static constexpr std::string_view kPlaceholderColorKey = "g-appSecondColor";
    static constexpr double kPlaceholderFontSize = 13;
    // Fonts never shrink below this, whatever the factor.
    static constexpr double kMinimumFontSize = 4;

    // Text alignments as the stored layouts number them.
    static constexpr int64_t kAlignmentLeft = 0;
    static constexpr int64_t kAlignmentRight = 1;
    static constexpr int64_t kAlignmentCenter = 2;
    static constexpr int64_t kAlignmentJustified = 3;
    static constexpr int64_t kAlignmentNatural = 4;
    static Qt::Alignment alignmentFromValue(int64_t alignment);

    // The placeholder in `color` (default "g-appSecondColor") with the alignment. Qt draws a placeholder in
    // the field's font, so a font given becomes the field's.
    static void updateTextFieldPlaceholder(QLineEdit* field, const QString& placeholder,
                                           const std::optional<QColor>& color,
                                           const std::optional<QFont>& font, int64_t alignment);
    static void updateTextFieldPlaceholder(QLineEdit* field, const QString& placeholder);

    // A label: no frame, no background, not selectable, one line; the text set when there is one.
    static std::unique_ptr<QLabel> labelWithString(const std::optional<QString>& text);

    // One floating-point number (leading white space, sign, fraction and exponent allowed) and nothing but
    // white space after it.
    static bool stringIsNumber(std::string_view text);
    // The longest leading part that stringIsNumber() accepts; empty when there is none.
    static std::string numericStringFromString(std::string_view text);

    // fontSize × factor in single precision, but at least 4 (and 4 for a result that is not a number).
    static double minimumFontSize(double fontSize, double minimumScaleFactor);
    // From `fontSize` down in whole steps while the text, measured at the preferred height, is wider than the
    // preferred width and the size is above the minimum. The test comes before each step, so the result can
    // end up to 1 below the minimum.
    static double fittingFontSize(const QString& text, QSizeF preferSize, double fontSize,
                                  double minimumScaleFactor);
    // Sets the system font of the fitting size; nothing for an empty text.
    static void adjustFontSizeToFitWidthWithPreferSize(QLabel* field, QSizeF preferSize, double fontSize,
                                                       double minimumScaleFactor);
    static void adjustFontSizeToFitWidthWithPreferSize(QLineEdit* field, QSizeF preferSize, double fontSize,
                                                       double minimumScaleFactor);
    // With the field's own size as the preferred size.
    static void adjustFontSizeToFitWidthWithFontSize(QLabel* field, double fontSize,
                                                     double minimumScaleFactor);
    static void adjustFontSizeToFitWidthWithFontSize(QLineEdit* field, double fontSize,
                                                     double minimumScaleFactor);
};

}  // namespace kq
