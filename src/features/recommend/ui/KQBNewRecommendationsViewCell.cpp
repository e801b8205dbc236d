/*
 * Shows one subject as three lines of text beside an add button. showDataWithModel() fills the
 * labels and keeps the subject, which addAction() later reads to collect the stock codes for the
 * callback given at construction. Positions are computed in resizeEvent(), so the text follows the
 * row's width.
 */
#include "features/recommend/ui/KQBNewRecommendationsViewCell.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

QString panelText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

}  // namespace

KQBNewRecommendationsViewCell::KQBNewRecommendationsViewCell(AddStocks addStocks, QWidget* parent)
    : QWidget(parent), m_addStocks(std::move(addStocks)) {
    m_nameLabel = makeLabel(18, "g-appColor");
    m_introduceLabel = makeLabel(12, "g-appColor");
    m_stockLabel = makeLabel(12, "g-blue");
    m_addButton =
        adoptByParent(XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName(kNormalImage),
                                                              ImageUtils::imageWithName(kSelectedImage)),
                      this);
    m_addButton->addTarget([this] { addAction(*m_addButton); });
    // Comes after the children are made, since resizeEvent() uses the three labels and the button
    // without a null check.
    resize(300, kHeight);
}

NSLabel* KQBNewRecommendationsViewCell::makeLabel(double fontSize, const char* colorKey) {
    NSLabel* label = adoptByParent(std::make_unique<NSLabel>(), this);
    label->setFont(Fonts::systemFontOfSize(fontSize));
    label->setTextColor(ThemeColors::colorWithName(colorKey));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setNumberOfLines(1);
    label->setIsVerticaltextAlignment(true);
    return label;
}

void KQBNewRecommendationsViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button's width of 30 plus a right margin of 12. At a width of 300 it starts at 258,
    // which leaves 258 - 24 = 234 for the text.
    const int buttonLeft = width() - 42;
    // Stops a row narrower than 66 from giving the labels a negative width.
    const int textWidth = std::max(0, buttonLeft - 12 - 12);
    m_nameLabel->setGeometry(12, 5, textWidth, 30);
    m_introduceLabel->setGeometry(12, 5 + 30 + 5, textWidth, 15);
    const int stockTop = 5 + 30 + 5 + 15 + 5;
    // The third line takes what is left above a bottom margin of 12: 90 - 12 - 60 = 18 at the
    // standard height.
    m_stockLabel->setGeometry(12, stockTop, textWidth, std::max(0, height() - 12 - stockTop));
    m_addButton->setGeometry(buttonLeft, 30, 30, 30);
}

void KQBNewRecommendationsViewCell::showDataWithModel(const std::shared_ptr<SubjectInList>& subject) {
    // A null subject leaves the row and its stored subject as they were.
    if (!subject) return;
    m_subjectInlist = subject;
    m_nameLabel->setText(QStringLiteral("『%1』").arg(panelText(subject->m_name())));
    QString labels;
    for (size_t i = 0; i < std::min(subject->m_tags().size(), kMaxItems); ++i) {
        // Both arguments are replaced in one pass, so a "%1" inside a label's name is not
        // expanded. Names A and B give "   'A'   'B'", with the leading spaces kept.
        labels = QStringLiteral("%1   '%2'").arg(labels, panelText(subject->m_tags()[i]->m_name()));
    }
    m_introduceLabel->setText(labels);
    QString stocks;
    for (size_t i = 0; i < std::min(subject->m_stocks().size(), kMaxItems); ++i) {
        stocks = QStringLiteral("%1    %2").arg(stocks, panelText(subject->m_stocks()[i]->m_name()));
    }
    m_stockLabel->setText(stocks);
}

void KQBNewRecommendationsViewCell::addAction(XQButton& button) {
    if (!m_subjectInlist || m_subjectInlist->m_stocks().empty()) return;
    std::vector<std::string> codes;
    // Goes through all the subject's stocks, not just the four shown, and passes over those with
    // an absent or empty code.
    for (const auto& stock : m_subjectInlist->m_stocks()) {
        if (stock->m_code() && !stock->m_code()->empty()) codes.push_back(*stock->m_code());
    }
    // The callback is not called when it is unset or no code was found; either case counts as
    // nothing added and leaves the button unselected.
    const bool added = m_addStocks && !codes.empty() && m_addStocks(codes);
    button.setSelected(added);
    if (added) XQPromptView::showSuccess(localizedText(kAddedPrompt));
}

}  // namespace kq
