#pragma once

#include "features/ipo/core/ResponseNewIpoStatementInfo.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kq {

// One filing row of the newest listing applications: the fold arrow, the applicant and the application
// date ("yyyy/MM/dd", or "--" when missing or in another form). A click goes to `onClicked`. Main thread
// only.
class NewestIpoStatementModelCell : public QWidget {
public:
    explicit NewestIpoStatementModelCell(QWidget* parent = nullptr);

    void showData(const NewestIpoStatementModel& model, bool folded);
    std::function<void()> onClicked;

    QLabel* image() const { return m_image; }
    QLabel* keyLabel() const { return m_keyLabel; }
    QLabel* volueLabel() const { return m_volueLabel; }
    bool isFolded() const { return m_folded; }

    static QString dateText(const std::optional<std::string>& date);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QLabel> m_image;
    QPointer<QLabel> m_keyLabel;
    QPointer<QLabel> m_volueLabel;
    bool m_folded = true;
};

}  // namespace kq
