#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace kq {

// A page whose screen is made the first time the page is shown or the screen is asked for: a tab the user
// never opens, or a lock screen of a window never locked, costs the window nothing to build, lay out or tear
// down. The screen fills the page. Main thread only.
class LazyPage final : public QWidget {
public:
    using Maker = std::function<std::unique_ptr<QWidget>()>;
    explicit LazyPage(Maker make, QWidget* parent = nullptr);

    // The screen, made now when it was not yet.
    QWidget* content();
    bool isMade() const { return m_content != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Maker m_make;
    QWidget* m_content = nullptr;
};

}  // namespace kq
