#pragma once

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kq {

class WebPage;

// The panel that shows one of the broker's pages (risk disclosure or user confirmation) with an agreement
// check box: accepting needs the box ticked. Only http and https addresses are loaded; where pages do not
// show in place the address is offered as a link to the desktop's browser. Main thread.
class KQIPODisclarmerViewController : public QWidget {
public:
    static constexpr int kAccept = 1;
    static constexpr int kDecline = 0;

    enum class Kind { RiskWarning, UserConfirmation };
    explicit KQIPODisclarmerViewController(Kind kind, QWidget* parent = nullptr);
    ~KQIPODisclarmerViewController() override;

    // Run the panel in the application's modal loop: 1 accepted, 0 declined or closed.
    static int showRiskWarningUrl(const std::string& url);
    static int showUserConfirmationUrl(const std::string& url);

    void setRiskWarningUrl(const std::string& url);
    // Whether the address may be shown: http or https only.
    static bool isShowableUrl(const std::string& url);

    QLabel* titleLabel() const { return m_title; }
    QCheckBox* argeeCheckButton() const { return m_check; }
    QPushButton* argeeButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* linkLabel() const { return m_link; }

private:
    static int runPanel(Kind kind, const std::string& url);

    QLabel* m_title = nullptr;
    QWidget* m_pageArea = nullptr;
    QLabel* m_link = nullptr;
    QCheckBox* m_check = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<WebPage> m_page;
};

}  // namespace kq
