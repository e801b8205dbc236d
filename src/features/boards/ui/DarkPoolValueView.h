#pragma once

#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"

class QLabel;

namespace kq {

// The value of a grey-market venue panel: its text over a flash that rises to the rise or fall colour in
// 0.4 s and back in 0.4 s when the price moves. Main thread.
class DarkPoolValueView : public KQBaseView {
public:
    explicit DarkPoolValueView(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    const FlashAnimation& flash() const { return m_flash; }
    // A move during a running flash starts it over.
    void startFlash(bool rise) { startFlashByRise(rise, m_flash); }
    void removeFlash();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;  // a child of the view
    FlashAnimation m_flash;
};

}  // namespace kq
