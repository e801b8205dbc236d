#pragma once

#include <QString>

#include <string>

namespace kq {

// One column of a self-drawn table, named by its identifier.
struct TableColumn {
    // Which arrow the header shows.
    enum class Indicator { None, Ascending, Descending };

    std::string identifier;
    QString title;
    double width = 100;
    double minWidth = 100;
    double maxWidth = 100;
    Qt::Alignment headerAlignment = Qt::AlignLeft;
    // The direction a header click toggles: true ascending. New columns start ascending.
    bool ascending = true;
    Indicator indicator = Indicator::None;
};

}  // namespace kq
