#pragma once

#include "ui/KQBaseViewController.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQAppHaveRead;
class KQWindowFrameView;
class MainNewsViewController;

// The broker notice panel: the organisation's notice page in place, or, where pages open in the desktop's
// browser, the notice text with a button that opens it there; "取消" closes it. Opened at the broker log-in
// it offers "今日不再显示", which keeps it closed for the rest of the day.
class BrokeNotifiIdView : public KQBaseViewController {
public:
    static constexpr const char* kPagePath = "/TraderNotice.aspx";
    static constexpr int kResponseAccept = 1;
    static constexpr int kResponseClose = 0;
    // The title strip over the page.
    static constexpr int kFrameHeight = 22;

    struct Options {
        std::string host;  // the broker notice host, "https://…"
        std::string org;
        std::string notifiId;
        bool fromBrokerLogin = false;
        // Shown where the page cannot be.
        std::string text;
    };

    // The page: host + "/TraderNotice.aspx?device=PC&org=…&id=…&lang=", the org and id query-encoded;
    // nothing without a web host.
    static std::optional<std::string> noticePageURL(const std::string& host, const std::string& org,
                                                    const std::string& notifiId);
    // Runs the panel modally; the code it ended with. The same notice already on screen is brought forward
    // instead (ModalLoop::kResponseStop).
    static int showNoticeViewOfOrg(const Options& options, KQAppHaveRead& haveRead);
    // Whether today's "YES" is stored.
    static bool declinedToday(KQAppHaveRead& haveRead);

    BrokeNotifiIdView(Options options, KQAppHaveRead& haveRead);
    ~BrokeNotifiIdView() override;

    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    QCheckBox* argeeCheckButton() const { return m_check; }
    QPushButton* ensureButton() const { return m_ensure; }
    QPushButton* openButton() const { return m_open; }
    bool showsPageInPlace() const { return m_inPlace; }
    const std::optional<std::string>& pageURL() const { return m_url; }

    void argeeButtonClick();
    void cancelButtonClick();
    void saveHaveRead();
    bool windowShouldClose(QWidget* window) override;

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    Options m_options;
    KQAppHaveRead& m_haveRead;
    std::optional<std::string> m_url;
    bool m_inPlace = false;
    std::unique_ptr<MainNewsViewController> m_webView;
    QPointer<KQWindowFrameView> m_windowFrameView;
    QPointer<QCheckBox> m_check;
    QPointer<QPushButton> m_ensure;
    QPointer<QPushButton> m_open;
};

}  // namespace kq
