/*
 * Holds the building blocks that the apply forms share: the field grid, the loading hint, the
 * button row and the switch of financing mode. A form calls makeGrid before field, and
 * addLoadingAndButtons before anything uses the hint or the buttons, since these pointers are null
 * until then.
 */
#include "features/trade/ipo/ui/KQIPOApplyFormView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

void KQIPOApplyFormView::startLoading() {
    m_loading->show();
}

void KQIPOApplyFormView::stopLoading() {
    m_loading->hide();
}

QWidget* KQIPOApplyFormView::makeGrid() {
    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    return m_grid;
}

QLineEdit* KQIPOApplyFormView::field(const char* caption, int row, int column, bool editable) {
    return IpoFormParts::field(m_grid, caption, row, column, editable, QStringLiteral("--"));
}

void KQIPOApplyFormView::addLoadingAndButtons(QVBoxLayout* layout) {
    m_loading = IpoFormParts::loadingLabel(this);
    layout->addWidget(m_loading);
    const auto buttons = IpoFormParts::buttons(this);
    m_cancel = buttons.cancel;
    m_confirm = buttons.confirm;
    m_confirm->setEnabled(false);
    layout->addLayout(buttons.row);
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Looked up at click time, so the window can set the callback after the form is built.
        if (cancelButtonClick) cancelButtonClick();
    });
}

void KQIPOApplyFormView::switchLoanMode(QRadioButton* sender) {
    // Without a row there is no largest ratio to pass on, so the mode switches with none.
    IpoFormParts::switchLoanMode(loanControls(), sender, m_data ? m_data->loanpercentage() : std::nullopt,
                                 m_viewModel);
}

}  // namespace kq
