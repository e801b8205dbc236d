#pragma once

#include "features/trade/core/TradeConfirmGrid.h"

#include <QDialog>
#include <QRegion>

namespace kq {

class TradeConfirmFormView;

// The titled, closable application-modal panel of an order confirmation: it hosts one form filling its
// content, sized by the panel sizes of the grids (title bar included). Return anywhere in it is OK, once
// (a held Return's repeats are not); the panel has no Escape of its own. A question it opens over itself
// takes none of the rest of the click or keystrokes that confirmed, and once it has closed, the rest of a
// click on its OK or on its question's falls on nothing beneath, and the rest of a Return struck again on
// nothing that had the focus. Main thread only.
class TradeConfirmPanel : public QDialog {
public:
    TradeConfirmPanel(const QString& title, TradeConfirmGrid::PanelSize size, QWidget* parent = nullptr);

    // Takes the form; its OK and Cancel end the panel.
    void setForm(TradeConfirmFormView* form);
    TradeConfirmFormView* form() const { return m_form; }
    // The form's size for a panel of that size.
    static QSize formSize(TradeConfirmGrid::PanelSize size);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TradeConfirmFormView* m_form = nullptr;
    // Where the questions it opened showed, for the shield it leaves as it closes.
    QRegion m_questionFrames;
};

}  // namespace kq
