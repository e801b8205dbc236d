#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kq {

class KQMultipleDalishiViewController;

// Opens the one broker-queue window and keeps track of it: the first request makes the window with one panel,
// centred; every later one adds a panel when it fits, hands the code to the first empty panel and brings the
// window to the front. Closing the window ends its panels (each closes its channels); the next request makes
// a fresh window, placed as the first time. Main thread only.
class KQDalishiWindowControllerManager {
public:
    using ContentMaker = std::function<std::unique_ptr<KQMultipleDalishiViewController>()>;

    explicit KQDalishiWindowControllerManager(ContentMaker makeContent);
    ~KQDalishiWindowControllerManager();

    void openDalishi();
    void openDalishiWithStockCode(const std::string& code);
    void showExpandDalishi(const std::string& code);

    // The window in use and its content; null while there is none.
    QWidget* window() const;
    KQMultipleDalishiViewController* content() const;

private:
    class Window;
    // A closed window and its content, ended once the close event has returned.
    struct Closing;
    void windowWillClose();

    ContentMaker m_makeContent;
    std::unique_ptr<KQMultipleDalishiViewController> m_content;
    std::unique_ptr<Window> m_window;
    std::vector<std::unique_ptr<Closing>> m_closing;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
