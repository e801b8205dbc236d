/*
 * Draws one row with a fold arrow, a name and a date, and passes left clicks on. The constructor
 * builds the labels once and showData fills them, so a row can be shown again with other data. The
 * cell never changes its own fold state: a click only calls onClicked, and the arrow turns when
 * the owner calls showData again.
 */
#include "features/ipo/ui/NewestIpoStatementModelCell.h"

#include "foundation/DateUtils.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>

namespace kq {
namespace {

QLabel* filingLabel(QWidget* parent, int pixelSize, std::string_view colourKey) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colourKey));
    label->setPalette(palette);
    return label;
}

}  // namespace

NewestIpoStatementModelCell::NewestIpoStatementModelCell(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    m_image = new QLabel(this);
    m_image->setFixedSize(12, 12);
    m_image->setScaledContents(true);
    m_keyLabel = filingLabel(this, 13, "g-appThirdColor");
    m_keyLabel->setFixedWidth(300);
    m_volueLabel = filingLabel(this, 12, "g-appColor");
    m_volueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_image, 0, Qt::AlignVCenter);
    row->addWidget(m_keyLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_volueLabel, 1, Qt::AlignVCenter);
}

// "2026-03-05 09:30:00" becomes "2026/03/05". A missing or empty date, and one the conversion
// rejects, become "--", so the label is never blank.
QString NewestIpoStatementModelCell::dateText(const std::optional<std::string>& date) {
    if (!date || date->empty()) return QStringLiteral("--");
    const auto shown = DateUtils::convertDateToString(*date, "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd");
    return shown ? QString::fromStdString(*shown) : QStringLiteral("--");
}

void NewestIpoStatementModelCell::showData(const NewestIpoStatementModel& model, bool folded) {
    m_folded = folded;
    m_image->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName(folded ? "arrow_right" : "arrow_down")));
    const auto& name = model.InstitutionName;
    m_keyLabel->setText(name && !name->empty() ? QString::fromStdString(*name) : QStringLiteral("--"));
    m_volueLabel->setText(dateText(model.ApplicationDate));
}

// A press with another button, or with no handler set, goes on to QWidget, which leaves the event
// to the parent. The handler is copied first because deleting the cell during the call would also
// destroy onClicked while it runs.
void NewestIpoStatementModelCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClicked) {
        // The row may be rebuilt by its owner: nothing of this cell is used after the call.
        auto clicked = onClicked;
        clicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace kq
