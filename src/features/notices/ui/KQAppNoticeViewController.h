#pragma once

#include "features/notices/ui/KQPollingModel.h"
#include "ui/ViewController.h"

#include <QColor>

#include <optional>
#include <string>

namespace kq {

class KQPollingView;

// The notice bar: every part of the program adds and removes its notices here; the view is the bar the main
// window's toolbar shows. The shell's owner makes the window's one bar. Main thread only.
class KQAppNoticeViewController : public ViewController {
public:
    static constexpr std::string_view kNoticeTitle = "公告：";

    KQAppNoticeViewController() = default;

    KQPollingView* pollingView();
    // An item of that identifier and type titled "公告：" showing `text`; the colour only when one is given.
    void addNotice(const std::string& text, const std::string& identifier, int16_t type,
                   std::optional<QColor> textColor = std::nullopt,
                   KQPollingModel::ActionHandle actionHandle = nullptr);
    void addNoticeWithModel(const std::shared_ptr<KQPollingModel>& model,
                            KQPollingModel::ActionHandle actionHandle = nullptr);
    void removeNoticeWithIdentifier(const std::string& identifier);
    void removeAll();
    std::optional<std::string> noticeOfIdentifier(const std::string& identifier);

protected:
    std::unique_ptr<QWidget> loadView() override;
};

// The modal window with one notice's full text.
class KQAppNoticeContentViewController {
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 540;

    // The content with every escaped line break ("\r\n" written out as text) made a real one.
    static std::string displayedContent(const std::string& content);
    // Shows the content in a modal window titled `title`; returns when the window closes. Nothing for empty
    // content.
    static void showNoticeTitle(const std::string& title, const std::string& content);
};

}  // namespace kq
