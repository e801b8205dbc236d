#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kq {

// What the detail page and its card list ask of every panel: its view, the height it needs (0 collapses
// it), a change of security, and the list's show and hide hooks, which start and stop the panel's market
// data and may be called repeatedly. A panel announces a new height to the one observer its owner sets.
class DetailPanel {
public:
    virtual ~DetailPanel() = default;

    virtual QWidget* panelView() = 0;
    virtual double high() const = 0;
    // The bare security code; a panel ignores the code it already holds.
    virtual void onItemChangeWithStockCode(const std::string& code) = 0;
    virtual void _viewWillAppear() {}
    virtual void _viewWillDisappear() {}
    // The chart cards show a title.
    virtual void setTitle(const std::string& /*title*/) {}

    void setHighObserver(std::function<void()> observer) { m_highObserver = std::move(observer); }

protected:
    void highDidChange() {
        if (m_highObserver) {
            m_highObserver();
        }
    }

private:
    std::function<void()> m_highObserver;
};

}  // namespace kq
