#pragma once

#include <QObject>
#include <QString>

class QEvent;

namespace kq {

// Gives the application's scroll bars the skin's sheet (ThemeColors::scrollBarStyleSheet) as each is shown,
// and the bars on screen a new one. Each bar carries the sheet itself: as the application's sheet it would
// put every widget under the sheet's style, which keeps its rules for each (some 20 MB for the five main
// screens); a bar that is never shown keeps the desktop style, which draws nothing of it.
class SkinScrollBars : public QObject {
public:
    // The application's, made on the first call; gives the bars the current skin's sheet. Again after a
    // change of skin.
    static void install();

    // Watches the application's bars while it lives.
    SkinScrollBars();
    // For the bars shown from now on and the bars shown already; a bar with a sheet of its own keeps it.
    void setSheet(const QString& sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_sheet;
};

}  // namespace kq
