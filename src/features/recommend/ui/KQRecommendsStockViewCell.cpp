/*
 * Turns a subject into the texts of one list row and lays them out in labels. contentsOf() does
 * the whole conversion without touching a widget, so its result can be compared or keyed before
 * anything is drawn. show() writes that result into the labels and lays them out again, because
 * several widths follow from the texts. reloadDataByHotViewSubjectArr() joins the two steps and
 * keeps the subject.
 */
#include "features/recommend/ui/KQRecommendsStockViewCell.h"

#include "features/recommend/ui/HaveLookAmountHeadView.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kq {

namespace {

constexpr uint64_t kEnglishCellNames = 3;

QString subjectText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// Casting a NaN or a float outside the int64_t range is undefined, so those cases are settled
// first. The maximum, 2^63 - 1, has no float of its own and rounds to 2^63, hence >= and not >. In
// range the fraction is dropped: 1234.9 gives 1234.
int64_t truncatedCount(float hit) {
    if (std::isnan(hit)) return 0;
    if (hit >= static_cast<float>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (hit <= static_cast<float>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(hit);
}

}  // namespace

KQRecommendsStockViewCell::KQRecommendsStockViewCell(std::shared_ptr<const ReferencePort> reference,
                                                     QWidget* parent)
    : QWidget(parent), m_reference(requirePort(std::move(reference), "KQRecommendsStockViewCell")) {
    m_badge = adoptByParent(std::make_unique<HaveLookAmountHeadView>(), this);
    m_nameLabel = creatLabelWith(18, ThemeColors::colorWithName("g-appColor"));
    m_nameLabel->setFont(Fonts::boldSystemFontOfSize(18));
    const QColor secondary = ThemeColors::colorWithName("g-appSecondColor");
    const QColor blue = ThemeColors::colorWithName("g-blue");
    m_biaoqianLabel = creatLabelWith(12, secondary);
    m_noticeLabel = creatLabelWith(12, secondary);
    // The two captions are written only here; show() leaves them alone.
    m_noticeLabel->setText("   " + localizedText(kAffectedCaption));
    m_numberLabel = creatLabelWith(12, blue);
    m_leadNoticeLabel = creatLabelWith(12, secondary);
    m_leadNoticeLabel->setText(localizedText(kLeadingCaption));
    m_leadNameLabel = creatLabelWith(12, blue);
    m_leadChangeLabel = creatLabelWith(12, ThemeColors::colorWithName("g-appColor"));
    resize(320, kHeight);
}

NSLabel* KQRecommendsStockViewCell::creatLabelWith(double fontSize, const QColor& color) {
    NSLabel* label = adoptByParent(std::make_unique<NSLabel>(), this);
    label->setFont(Fonts::systemFontOfSize(fontSize));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextColor(color);
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setNumberOfLines(1);
    label->setIsVerticaltextAlignment(true);
    return label;
}

void KQRecommendsStockViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutLabels();
}

void KQRecommendsStockViewCell::layoutLabels() {
    m_badge->setGeometry(kBadgeLeft, (height() - kBadgeSize) / 2, kBadgeSize, kBadgeSize);
    const int left = kBadgeLeft + kBadgeSize;
    const QString name = m_nameLabel->text().value_or(QString());
    const int nameWidth =
        static_cast<int>(std::ceil(QFontMetricsF(Fonts::boldSystemFontOfSize(18)).horizontalAdvance(name))) +
        4;
    // The name takes its measured width but stops 6 short of the right edge: in a 320 wide cell,
    // left is 61 and at most 253 remain. The measurement above must use the font set in the
    // constructor, or the name is cut or given too much room.
    m_nameLabel->setGeometry(left, 6, std::min(nameWidth, std::max(0, width() - left - 6)), kLineHeight);
    const int tagTop = 6 + kLineHeight + 3;
    m_biaoqianLabel->setGeometry(left, tagTop, std::max(0, width() - 6 - left), kLineHeight);
    const int lineTop = tagTop + kLineHeight;
    // The captions and the count take at least the widths drawn for the Chinese texts, more where another
    // language's need it; the leader's name gives way to them and ends cut.
    const auto fitting = [](NSLabel* label, int least) {
        // A text measuring 50.2 against a least width of 55 gets 55; one measuring 61.3 gets 62 +
        // 4 = 66.
        const double advance =
            QFontMetricsF(label->font()).horizontalAdvance(label->text().value_or(QString()));
        return advance <= least ? least : static_cast<int>(std::ceil(advance)) + 4;
    };
    const int notice = fitting(m_noticeLabel, 55);
    m_noticeLabel->setGeometry(left, lineTop, notice, kLineHeight);
    m_numberLabel->setGeometry(left + notice, lineTop, fitting(m_numberLabel, 40), kLineHeight);
    // QRect::right() is the last column inside the rectangle, so + 1 gives the true edge before
    // the gap of 6. At width 320 with the least widths the count ends at 61 + 55 + 40 = 156, so
    // the leader starts at 162 and not at the middle, 160.
    const int centre = std::max(width() / 2, m_numberLabel->geometry().right() + 1 + 6);
    const int leading = fitting(m_leadNoticeLabel, 50);
    m_leadNoticeLabel->setGeometry(centre, lineTop, leading, kLineHeight);
    // Counted from the middle and not from centre, so the change stays in one column whatever the
    // captions need. At width 320 it starts at 272; the name, starting at 162 + 50 + 6 = 218,
    // keeps 48. Wide captions can shrink the name to 0.
    const int changeLeft = width() / 2 + 50 + 6 + 50 + 6;
    m_leadNameLabel->setGeometry(centre + leading + 6, lineTop,
                                 std::max(0, changeLeft - 6 - (centre + leading + 6)), kLineHeight);
    m_leadChangeLabel->setGeometry(changeLeft, lineTop, 50, kLineHeight);
    // Runs after the geometry is set, since the test compares each text with its label's final
    // width.
    for (NSLabel* label : {m_leadNameLabel, m_biaoqianLabel})
        showWholeWhereCut(*label);
}

void KQRecommendsStockViewCell::showWholeWhereCut(NSLabel& label) {
    // The label ends a text wider than its place in an ellipsis; the pointer resting on it reads it whole.
    const QString text = label.text().value_or(QString());
    const bool cut = QFontMetricsF(label.font()).horizontalAdvance(text) > label.width();
    // The empty text clears a tooltip left by the previous subject.
    label.setToolTip(cut ? plainToolTip(text.trimmed()) : QString());
}

// The separator keeps neighbouring texts from running together: "A1" with "2" must differ from "A"
// with "12". A member added to Contents has to be added here too, or rows that differ only in it
// would share one key.
QString KQRecommendsStockViewCell::Contents::key() const {
    const QChar separator(0x1f);
    return QString::number(hit) + separator + name + separator + count + separator + leadName + separator +
           leadChange + separator + leadChangeColor.name(QColor::HexArgb) + separator + tags;
}

const StockBaseInfroManager& KQRecommendsStockViewCell::securities() const {
    return m_reference->securities();
}

// Absent texts become empty ones. Without stocks the leader's texts stay empty and the colour
// stays invalid. The stock and tag pointers that are read must not be null.
KQRecommendsStockViewCell::Contents KQRecommendsStockViewCell::contentsOf(
    const SubjectInList& subject, const StockBaseInfroManager& master) {
    Contents contents;
    contents.hit = truncatedCount(subject.m_hit());
    contents.name = localizedText(kNameFormat).arg(subjectText(subject.m_name()));
    contents.count = localizedText(kCountFormat).arg(subject.m_stockCount());
    if (!subject.m_stocks().empty()) {
        const StockInSubject& leading = *subject.m_stocks().front();
        contents.leadName = subjectText(leading.m_name());
        if (AppSetting::defaultSetting().lang() == kEnglishCellNames) {
            // The name carried by the subject stays when the master has no row for the code or the
            // row has no name.
            if (const auto row = master.searchStockByCode(leading.m_code().value_or(""));
                row && !row->stockName.empty()) {
                contents.leadName = QString::fromStdString(row->stockName);
            }
        }
        const std::string change = leading.m_chgper().value_or(std::string());
        contents.leadChange = QString::fromStdString(change) + " %";
        // strtof reads the number at the start of the text and gives 0 when there is none, so
        // "3.25" is shown as "3.25 %" in the colour for 3.25.
        contents.leadChangeColor =
            ThemeColors::toQColor(Preferences::getColorFromFolat(std::strtof(change.c_str(), nullptr)));
    }
    const size_t count = std::min(subject.m_tags().size(), kMaxTags);
    // Each round puts three spaces before the next tag, the first included, which is why the
    // tooltip trims its text.
    for (size_t i = 0; i < count; ++i)
        contents.tags =
            QStringLiteral("%1   %2").arg(contents.tags, subjectText(subject.m_tags()[i]->m_name()));
    return contents;
}

void KQRecommendsStockViewCell::reloadDataByHotViewSubjectArr(const std::shared_ptr<SubjectInList>& subject,
                                                              bool /*isShowTime*/) {
    m_allSubjectArr = subject;
    if (!subject) return;
    show(contentsOf(*subject, securities()));
}

void KQRecommendsStockViewCell::show(const Contents& contents) {
    m_badge->setHaveLookedValue(contents.hit);
    m_nameLabel->setText(contents.name);
    m_numberLabel->setText(contents.count);
    m_leadNameLabel->setText(contents.leadName);
    m_leadChangeLabel->setText(contents.leadChange);
    // contentsOf() sets no colour when there is no leader; the change is empty then, so the colour
    // left in the label is not seen.
    if (contents.leadChangeColor.isValid()) m_leadChangeLabel->setTextColor(contents.leadChangeColor);
    m_biaoqianLabel->setText(contents.tags);
    // Needed even when the size is unchanged, as widths and tooltips depend on the texts. A hidden
    // cell also gets its resize event late, so this call is what places its labels.
    layoutLabels();
}

}  // namespace kq
