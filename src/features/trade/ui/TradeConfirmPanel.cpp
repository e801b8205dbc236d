#include "features/trade/ui/TradeConfirmPanel.h"

#include "features/trade/ui/TradeConfirmFormView.h"
#include "ui/ClickShield.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>

namespace kq {

TradeConfirmPanel::TradeConfirmPanel(const QString& title, TradeConfirmGrid::PanelSize size, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-windowBG"));
    setPalette(palette);
    setFixedSize(formSize(size));
}

QSize TradeConfirmPanel::formSize(TradeConfirmGrid::PanelSize size) {
    return {size.width, size.height - TradeConfirmGrid::kTitleBarHeight};
}

void TradeConfirmPanel::setForm(TradeConfirmFormView* form) {
    m_form = form;
    form->setParent(this);
    form->setGeometry(rect());
    form->relayout();
    form->setCloser([this] { done(QDialog::Accepted); });
}

void TradeConfirmPanel::resizeEvent(QResizeEvent*) {
    if (!m_form) return;
    m_form->setGeometry(rect());
    m_form->relayout();
}

void TradeConfirmPanel::hideEvent(QHideEvent* event) {
    // A second and third click of the one that closed it would reach the holdings row beneath, and Return
    // struck again the ticket, where it places the same order once more.
    ClickShield::afterClose(frameGeometry());
    QDialog::hideEvent(event);
}

void TradeConfirmPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here, whatever the form makes of it: the key that confirms goes nowhere else.
        if (m_form) m_form->okPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kq
