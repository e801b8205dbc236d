#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>

namespace kq {

class KQMSG;

// One headline of the line: its text, its place in the row (x from the row's start, measured size), its
// colour and the record it stands for.
struct MarqueeModel {
    QString string;
    QRectF rect;
    QColor color;
    std::shared_ptr<KQMSG> object;

    static MarqueeModel objectWithString(QString string, QRectF rect, QColor color) {
        return MarqueeModel{std::move(string), rect, std::move(color), nullptr};
    }
};

}  // namespace kq
