#pragma once

#include "ui/ViewController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QString>

#include <memory>
#include <vector>

namespace kq {

// The personal centre's navigation container: a stack of screens under a bar with a back button while more
// than one screen is stacked; the top screen's title is the window's.
class AccountNavigationController : public ViewController {
public:
    static constexpr int kBarHeight = 28;
    static constexpr int kBackWidth = 60;

    explicit AccountNavigationController(std::unique_ptr<ViewController> root, QString rootTitle);

    void pushViewController(std::unique_ptr<ViewController> controller, QString title);
    void popViewController();
    void popToRootViewController();
    ViewController* topViewController() const;
    size_t depth() const { return m_stack.size(); }
    QAbstractButton* backButton() const { return m_backButton; }
    void setBackEnabled(bool enabled);

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    struct Entry {
        ViewController* controller;
        QString title;
    };
    void showTop();

    std::vector<Entry> m_stack;
    QPointer<QStackedWidget> m_pages;
    QPointer<QAbstractButton> m_backButton;
};

}  // namespace kq
