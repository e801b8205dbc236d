#pragma once

#include <cstdint>

namespace kq {

// The numbered data files the market-data servers publish (0 to 30). FileManager knows each one's stored,
// unpacked, server and resource names; the numbers are shared with the file transfer and never change.
using DataFileKind = int32_t;

inline constexpr DataFileKind kDataFileHKStock = 0;           // Hong Kong code table
inline constexpr DataFileKind kDataFileSHBaseInfo = 1;        // Shanghai code table
inline constexpr DataFileKind kDataFileSZBaseInfo = 2;        // Shenzhen code table
inline constexpr DataFileKind kDataFileSBBaseInfo = 3;        // third-board code table
inline constexpr DataFileKind kDataFileUSBaseInfo = 4;        // US code table
inline constexpr DataFileKind kDataFileTWBaseInfo = 5;        // Taiwan code table (CSV)
inline constexpr DataFileKind kDataFileGFSecurity = 6;        // security definitions
inline constexpr DataFileKind kDataFileBlockIndex = 7;        // block index definitions
inline constexpr DataFileKind kDataFilePower = 8;             // A-share ex-rights
inline constexpr DataFileKind kDataFileUSWeight = 9;          // US ex-rights
inline constexpr DataFileKind kDataFileHKStockRcl = 10;       // Hong Kong ex-rights records
inline constexpr DataFileKind kDataFileHKClassify = 11;       // Hong Kong classifications
inline constexpr DataFileKind kDataFileGroupsMng = 12;        // market-group configuration
inline constexpr DataFileKind kDataFileGroupsMngExt = 13;     // warrant and CBBC extension data
inline constexpr DataFileKind kDataFileBlocksDir = 14;        // sector directory
inline constexpr DataFileKind kDataFileBlockFolder = 15;      // sector files folder
inline constexpr DataFileKind kDataFileUSGroup = 16;          // US sector files
inline constexpr DataFileKind kDataFileVuvInternet = 17;      // market-data site list
inline constexpr DataFileKind kDataFileHKStockBN2 = 18;       // broker seat numbers
inline constexpr DataFileKind kDataFileWarrantExtHis = 19;    // warrant extension history (folder)
inline constexpr DataFileKind kDataFileEmbedWeb = 20;         // embedded web-page settings
inline constexpr DataFileKind kDataFileFuturesList = 21;      // index-futures list
inline constexpr DataFileKind kDataFileDarkpool = 22;         // grey-market settings
inline constexpr DataFileKind kDataFileSystemNotify = 23;     // system notices (per organisation)
inline constexpr DataFileKind kDataFileLastBul = 24;          // server bulletins (per organisation)
inline constexpr DataFileKind kDataFileAH = 25;               // A+H share pairs
inline constexpr DataFileKind kDataFileRadarAlert = 26;       // abnormal-move radar settings
inline constexpr DataFileKind kDataFileHKBN3 = 27;            // broker seat numbers (CSV)
inline constexpr DataFileKind kDataFileSHCodeTableJson = 28;  // Shanghai English code table
inline constexpr DataFileKind kDataFileSZCodeTableJson = 29;  // Shenzhen English code table
inline constexpr DataFileKind kDataFileBatsCode = 30;         // US English code table

inline constexpr DataFileKind kDataFileKindCount = 31;

constexpr bool isValidDataFileKind(DataFileKind kind) {
    return kind >= 0 && kind < kDataFileKindCount;
}

}  // namespace kq
