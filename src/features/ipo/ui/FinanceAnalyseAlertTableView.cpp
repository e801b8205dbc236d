/*
 * Shows a small popup table of names and values on a rounded background. setDataSource() replaces
 * all rows, builds one widget with two labels for each, and fits the popup to their number. The
 * labels carry object names, by which nameText() and valueText() find them again.
 */
#include "features/ipo/ui/FinanceAnalyseAlertTableView.h"

#include "features/ipo/core/FinanceAnalyseData.h"
#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

FinanceAnalyseAlertTableView::FinanceAnalyseAlertTableView(QWidget* parent) : QWidget(parent) {
    m_stackView = new QVBoxLayout(this);
    // Without margins or spacing, the rows add up to exactly the fixed height that setDataSource()
    // sets.
    m_stackView->setContentsMargins(0, 0, 0, 0);
    m_stackView->setSpacing(0);
}

std::string FinanceAnalyseAlertTableView::valueTextOf(const FinancePopupRow& row) {
    // The marker for a missing value is caught before formatting, so it is not printed as a number
    // with a unit.
    if (FinanceMissingValue::isMissing(row.value)) return "--";
    return FinanceTexts::fixed2(row.value) + row.unit;
}

void FinanceAnalyseAlertTableView::setDataSource(std::vector<FinancePopupRow> rows) {
    m_dataSource = std::move(rows);
    // The old rows go first; deleting a widget also takes it out of the layout and its parent, so
    // no stale row keeps its place.
    for (auto& row : m_rows)
        delete row.data();
    m_rows.clear();
    for (const auto& row : m_dataSource) {
        QWidget* view = createKeyValueView(row);
        m_stackView->addWidget(view);
        m_rows.emplace_back(view);
    }
    // The size follows the row count: three rows give three times kRowHeight, and no rows give a
    // height of 0.
    setFixedSize(kRowWidth, kRowHeight * static_cast<int>(m_dataSource.size()));
}

QWidget* FinanceAnalyseAlertTableView::createKeyValueView(const FinancePopupRow& row) {
    auto* view = new QWidget(this);
    view->setFixedSize(kRowWidth, kRowHeight);
    const QFont font = Fonts::labelFontOfSize(10);
    QLabel* name = dishroadkit::plainLabel(view, font, "g-appColor");
    QLabel* value = dishroadkit::plainLabel(view, font, "g-appColor");
    name->setObjectName("name");
    value->setObjectName("value");
    name->setText(row.name.empty() ? QStringLiteral("--") : QString::fromStdString(row.name));
    value->setText(QString::fromStdString(valueTextOf(row)));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value takes the width it needs from the right, starting at 1.5 times the row's centre at the
    // latest; the name may reach 1.4 times the centre and is cut where the value begins.
    const int centre = kRowWidth / 2;
    // With a row 200 wide and an inset of 10, a value 60 wide starts at 130 and the name ends
    // there; a value 20 wide starts at 150 and the name ends at 140.
    const int valueRight = kRowWidth - kLabelInset;
    const int valueLeft = std::min(static_cast<int>(centre * 1.5),
                                   valueRight - value->fontMetrics().horizontalAdvance(value->text()));
    // A value wider than the row would start left of 0; it is held at 0.
    value->setGeometry(std::max(0, valueLeft), 0, valueRight - std::max(0, valueLeft), kRowHeight);
    // The inner bound keeps the name's right edge from falling left of its inset, so its width is
    // 0 at worst and not negative.
    const int nameRight = std::min(static_cast<int>(centre * 1.4), std::max(kLabelInset, valueLeft));
    name->setGeometry(kLabelInset, 0, nameRight - kLabelInset, kRowHeight);
    // Cutting needs the width set just above, so it comes after setGeometry(). nameText()
    // therefore returns the shortened name, not the full one.
    name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, name->width()));
    return view;
}

QString FinanceAnalyseAlertTableView::nameText(size_t row) const {
    // A row out of range or already gone gives an empty string.
    if (row >= m_rows.size() || !m_rows[row]) return {};
    const auto* label = m_rows[row]->findChild<QLabel*>("name");
    return label ? label->text() : QString();
}

QString FinanceAnalyseAlertTableView::valueText(size_t row) const {
    if (row >= m_rows.size() || !m_rows[row]) return {};
    const auto* label = m_rows[row]->findChild<QLabel*>("value");
    return label ? label->text() : QString();
}

void FinanceAnalyseAlertTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // The background colour is looked up at each paint, while the labels keep the colour they were
    // created with until the rows are rebuilt.
    painter.fillPath(shape, ThemeColors::colorWithName("KlineMiniShowDataBG"));
}

}  // namespace kq
