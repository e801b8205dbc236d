/*
 * Puts one sheet on scroll bars by two routes: an event filter on the application catches a bar as
 * it is shown, and setSheet() walks the existing widgets when the sheet changes. Both end in
 * apply(), which decides whether the bar's present sheet may be replaced.
 */
#include "ui/SkinScrollBars.h"

#include "ui/ThemeColors.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace kq {

namespace {

void apply(QScrollBar* bar, const QString& previous, const QString& sheet) {
    const QString own = bar->styleSheet();
    if (own != sheet && (own.isEmpty() || own == previous)) {
        bar->setStyleSheet(sheet);
    }
}

}  // namespace

void SkinScrollBars::install() {
    // Becomes null when the application deletes the object, so a later call makes a new one.
    static QPointer<SkinScrollBars> application;
    if (!application) {
        application = new SkinScrollBars;
        application->setParent(qApp);  // the application owns it
    }
    application->setSheet(ThemeColors::scrollBarStyleSheet());
}

SkinScrollBars::SkinScrollBars() {
    qApp->installEventFilter(this);
}

void SkinScrollBars::setSheet(const QString& sheet) {
    const QString previous = m_sheet;
    m_sheet = sheet;
    for (QWidget* widget : QApplication::allWidgets()) {
        // A hidden bar that had the last sheet takes the new one now; one never shown takes it when shown.
        auto* bar = qobject_cast<QScrollBar*>(widget);
        if (bar && (bar->isVisible() || (!previous.isEmpty() && bar->styleSheet() == previous))) {
            apply(bar, previous, m_sheet);
        }
    }
}

bool SkinScrollBars::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* bar = qobject_cast<QScrollBar*>(watched)) {
            // With no previous sheet given, only a bar without a sheet of its own takes one here.
            apply(bar, QString(), m_sheet);
        }
    }
    return false;
}

}  // namespace kq
