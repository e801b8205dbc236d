#pragma once

#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// Two more files of the terminal's start-up list, so that it finds every file it asks for: the brokers'
// grey-market short names (bin\HKBN3.CSV, Big5-HKSCS lines "number,English name,Chinese name,short name")
// and the US sector archive (bin\USGroup.Zip, one folder "USGroup" whose single entry the terminal lifts into
// its sector folder as block\USGroup: here the names of the sectors that hold US securities).
class ExtraRootFiles {
public:
    static Bytes greyMarketShortNames();
    static Bytes usSectorArchive(const SecurityUniverse& universe);
    // The folder the terminal lifts out of USGroup.
    static constexpr std::string_view kUSSectorFolder = "USGroup";
};

}  // namespace kq::localmarket
