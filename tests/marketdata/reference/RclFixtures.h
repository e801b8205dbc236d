#pragma once

#include "fixturewriters/RclFileWriter.h"

namespace kq::test {

// Two items of two and one frames, and a third whose frame offset points past the end of the file.
inline fixtures::RclFileWriter rclWithOneItemThatDoesNotFit() {
    using W = fixtures::RclFileWriter;
    W writer;
    writer.items.push_back(W::Item{"00700",
                                   {W::Frame{0, 1, 0.5f, 2.0f, 0, 20200101, 20200630, 1, 0x0001, "AB"},
                                    W::Frame{0, 2, 1.0f, 0, 0, 20210101, 20211231, 2, 0x0007, "XYZ"}},
                                   {},
                                   {}});
    writer.items.push_back(
        W::Item{"00005", {W::Frame{1, 3, 0.25f, 0, 0, 20190101, 20190101, 1, 0x0002, ""}}, {}, {}});
    writer.items.push_back(W::Item{"00011", {}, 2, 100000});
    return writer;
}

}  // namespace kq::test
