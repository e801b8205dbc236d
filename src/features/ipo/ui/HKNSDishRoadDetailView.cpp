/*
 * Fills a small read-out box for one listing and places its ten labels by hand, without a layout.
 * The constructor makes the labels once, and resizeEvent() places them again for each new size.
 * showListing() rewrites only texts and one colour, so moving to another listing shifts nothing.
 * Captions 2 to 4 are not written here and keep the text the owner gives them through label().
 */
#include "features/ipo/ui/HKNSDishRoadDetailView.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "marketdata/model/records/ReportBase.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

namespace kq {

HKNSDishRoadDetailView::HKNSDishRoadDetailView(QWidget* parent) : QWidget(parent) {
    const QFont font = Fonts::labelFontOfSize(kFontSize);
    m_nameLabel = dishroadkit::plainLabel(this, font, "g-appColor");
    m_codeLabel = dishroadkit::plainLabel(this, font, "g-appColor");
    for (auto& value : m_values)
        value = dishroadkit::plainLabel(this, font, "g-appColor");
    for (auto& caption : m_captions)
        caption = dishroadkit::plainLabel(this, font, "g-appSecondColor");
    for (QLabel* one : {m_nameLabel.data(), m_codeLabel.data()})
        one->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A row's caption and value share one rectangle, so the value keeps to the right edge to leave
    // the left side to its caption.
    for (auto& value : m_values)
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Comes last because the placing dereferences every label made above.
    layoutLabels();
}

void HKNSDishRoadDetailView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutLabels();
}

void HKNSDishRoadDetailView::layoutLabels() {
    const int w = width();
    const int line = m_nameLabel->fontMetrics().height();
    // Single lines that never wrap: a long name runs past the box's edges rather than onto a second line.
    m_nameLabel->setGeometry(0, kTitleTop, w, line);
    m_codeLabel->setGeometry(0, kTitleTop + line + kLineGap, w, line);
    // The rows start below two title lines. With a line height of 12 the name is at 6, the code at
    // 22, and the rows at 38, 54, 70 and 86.
    int y = kTitleTop + 2 * (line + kLineGap);
    for (size_t row = 0; row < m_captions.size(); ++row, y += line + kLineGap) {
        m_captions[row]->setGeometry(kSideInset, y, w - 2 * kSideInset, line);
        m_values[row]->setGeometry(kSideInset, y, w - 2 * kSideInset, line);
    }
}

void HKNSDishRoadDetailView::showListing(const HKNSDishRoadCellModel& listing, bool anpan) {
    // A listing without a code or a name blanks that label, so no text of the listing shown before
    // stays behind.
    m_codeLabel->setText(
        listing.code ? QString::fromStdString(ReportBase::getStockTypeWithCode(*listing.code)) : QString());
    m_nameLabel->setText(QString::fromStdString(listing.name.value_or(std::string())));
    // The change, its date and the caption of row 1 all follow the same flag and must switch
    // together, or the box would mix the two views.
    const auto& change = anpan ? listing.graypricechg : listing.fistdaychg;
    const auto& date = anpan ? listing.ResultDate : listing.listeddate;
    label(1)->setText(localizedText(anpan ? "暗盘涨跌幅" : "首日涨跌幅"));
    valueLabel(1)->setText(QString::fromStdString(DishRoadTexts::changeText(change)));
    const float value = HKNSDishRoadCellModel::floatValue(change);
    // The colour is set on every call because the label is reused. A value of exactly zero goes
    // back to the plain text colour the label was made with.
    dishroadkit::setTextColour(valueLabel(1), value == 0 ? ThemeColors::colorWithName("g-appColor")
                                                         : ThemeColors::colorWithValue(value));
    valueLabel(2)->setText(QString::fromStdString(DishRoadTexts::valueText(listing.subscribed)));
    valueLabel(3)->setText(QString::fromStdString(DishRoadTexts::valueText(listing.industry)));
    valueLabel(4)->setText(QString::fromStdString(DishRoadTexts::dateText(date)));
}

}  // namespace kq
