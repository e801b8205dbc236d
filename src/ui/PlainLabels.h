#pragma once

#include <QObject>

namespace kq {

// Every label of the terminal shows its text as it stands unless its screen chose rich text. A QLabel left
// on Qt::AutoText takes any text that looks like markup for rich text, and its engine lays out an <img> at
// the size the tag names; most labels show what a server or a file said. Screens that mean rich text set
// Qt::RichText themselves and build the markup around escaped text, so each label still on Qt::AutoText is
// made plain as it is first polished, before it is laid out or shown. Qt's tool-tip label is left alone: the
// tips' own markup (plainToolTip) is what makes their texts literal. Main thread only.
class PlainLabels : public QObject {
public:
    // Call on the GUI thread once the QApplication exists; later calls do nothing. Lives as long as the
    // application object.
    static void install();
    // Watches the application's labels for as long as it lives (a test keeps one in its scope).
    explicit PlainLabels(QObject* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kq
