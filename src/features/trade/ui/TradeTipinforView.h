#pragma once

#include "ui/DrawnCaptions.h"

#include <QWidget>

#include <optional>

#include <string>

namespace kq {

class KQLineView;
class TradeInstancetype;

// The band across the top of the order panel with the trade account's last login: one line of red text,
// and the device, address and status of that login as its tooltip. It only shows what it is given; the
// order panel builds the texts from the broker's login reply. The line is drawn by the strip itself, as a
// label would draw it, with its tooltip over the text. Main thread only.
class TradeTipinforView : public QWidget {
public:
    explicit TradeTipinforView(QWidget* parent = nullptr);

    // A missing brief changes nothing; a missing detail leaves no tooltip.
    void setLastLoginInfo(const std::optional<QString>& detail, const std::optional<QString>& brief);
    void cleanLastLoginInfo();
    // Shows the last login of `org`'s session in `sessions` from its login reply; empty without a session or
    // a reply.
    void showLastLoginOf(const TradeInstancetype& sessions, const std::string& org);

    const QString& lastLoginText() const { return m_texts.at(m_lastLogin).text(); }
    const QString& lastLoginToolTip() const { return m_toolTip; }
    // Where the line is drawn: its own width kTextIndent in from the left edge, vertically centred.
    QRect lastLoginRect() const { return m_texts.at(m_lastLogin).geometry(); }
    // The separator along the top, made when first asked for (hidden): only the quick-trade window shows it.
    KQLineView* linecenterView();

    static constexpr int kHeight = 24;
    static constexpr int kLineInset = 10;
    // The strip starts where the account column's tabs end: the text keeps clear of the last tab's title
    // ("Simulated Trading" ran into "Last login:").
    static constexpr int kTextIndent = 6;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLastLogin();
    void placeLine();

    DrawnCaptions m_texts{*this};
    size_t m_lastLogin = 0;
    QString m_toolTip;
    KQLineView* m_line = nullptr;
};

}  // namespace kq
