#include "features/trade/ui/TradeConfirmPanel.h"

#include "features/trade/ui/TradeConfirmFormView.h"
#include "ui/ClickShield.h"
#include "ui/ThemeColors.h"

#include <QApplication>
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

void TradeConfirmPanel::showEvent(QShowEvent* event) {
    m_questionFrames = {};
    QDialog::showEvent(event);
}

bool TradeConfirmPanel::event(QEvent* event) {
    QWidget* question = QApplication::activeModalWidget();
    if (event->type() == QEvent::WindowBlocked && isVisible() && question && question != this) {
        // A question opened over it (the same order again?) shows while the hand that confirmed is still
        // going: a second click on the OK would land on the question's, a second Return answer it.
        const QRect frame = question->frameGeometry();
        m_questionFrames += frame;
        ClickShield::raise(frame);
    }
    return QDialog::event(event);
}

void TradeConfirmPanel::hideEvent(QHideEvent* event) {
    // A second and third click of the one that closed it would reach the holdings row beneath, and Return
    // struck again the ticket, where it places the same order once more.
    ClickShield::raise(m_questionFrames.united(frameGeometry()));
    QDialog::hideEvent(event);
}

void TradeConfirmPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here, whatever the form makes of it: the key that confirms goes nowhere else. A held
        // Return confirms once, by its first press.
        if (m_form && !event->isAutoRepeat()) m_form->okPressed();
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
