#pragma once

#include <QWidget>

#include <optional>

#include <string>

class QLabel;

namespace kq {

class KQLineView;

// The band across the top of the order panel with the trade account's last login: one line of red text,
// and the device, address and status of that login as its tooltip. It only shows what it is given; the
// order panel builds the texts from the broker's login reply. Main thread only.
class TradeTipinforView : public QWidget {
public:
    explicit TradeTipinforView(QWidget* parent = nullptr);

    // A missing brief changes nothing; a missing detail leaves no tooltip.
    void setLastLoginInfo(const std::optional<QString>& detail, const std::optional<QString>& brief);
    void cleanLastLoginInfo();
    // Shows the last login of `org`'s session from its login reply; empty without a session or a reply.
    void showLastLoginOf(const std::string& org);

    QLabel* lastLoginLabel() const { return m_label; }
    // The separator along the top; shown only in the quick-trade window.
    KQLineView* linecenterView() const { return m_line; }

    static constexpr int kHeight = 24;
    static constexpr int kLineInset = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label = nullptr;
    KQLineView* m_line = nullptr;
};

}  // namespace kq
