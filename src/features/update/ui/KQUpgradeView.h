#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kq {

// The prompt that a newer release is offered: the running and the offered version, the release notes,
// "立即升级" (opens the download page; after an ordered update the application quits) and "稍后提示" (asks
// again a day later). It only opens the page in the user's browser: nothing is downloaded or run here.
class KQUpgradeView : public QWidget {
public:
    static constexpr int kWidth = 410;
    static constexpr int kHeight = 310;
    using UrlOpener = std::function<void(const std::string& url)>;
    // Where the upgrade button leads, from the prompt's opener.
    struct Exits {
        // How the page is opened; the default browser when empty.
        UrlOpener openUrl;
        // Called on a forced upgrade once the page is open: the application's quit. None: nothing quits.
        std::function<void()> terminate;
    };

    explicit KQUpgradeView(Exits exits = {});

    // Builds and runs the modal prompt; returns once it is dismissed.
    static void showUpdateAlertWithVersion(const std::string& version, const std::string& content,
                                           const std::string& url, bool forceUpdate, Exits exits = {});

    QLabel* titleTextField() const { return m_titleTextField; }
    QLabel* sutTitleTextField() const { return m_sutTitleTextField; }
    QLabel* subTtileLabel() const { return m_subTtileLabel; }
    QLabel* updateTipsLabel() const { return m_updateTipsLabel; }
    QPlainTextEdit* contentTextView() const { return m_contentTextView; }
    QPushButton* OKButton() const { return m_OKButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    const std::string& url() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }

    void okButtonAction();
    void cancelButtonAction();

private:
    QLabel* m_titleTextField = nullptr;
    QLabel* m_sutTitleTextField = nullptr;
    QLabel* m_subTtileLabel = nullptr;
    QLabel* m_updateTipsLabel = nullptr;
    QPlainTextEdit* m_contentTextView = nullptr;
    QPushButton* m_OKButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::string m_url;
    Exits m_exits;
};

}  // namespace kq
