#pragma once

#include <QMenu>

class QAction;

namespace kq {

// The drop-down menu of the self-drawn pop-up buttons: its own validation enables every item, so an item
// stays enabled whatever the screen under it can do at the moment. Main thread only.
class KQMyMenu : public QMenu {
public:
    explicit KQMyMenu(const QString& title = QString(), QWidget* parent = nullptr);

    bool validateMenuItem(const QAction* item) const;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kq
