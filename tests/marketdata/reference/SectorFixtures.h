/*
 * Writes the sector files that tests of block reading load: ini files as GB18030 text and .blk
 * files of codes built by BlkFileWriter. writeBlk and writeGb pass finished bytes to
 * ReferenceTestEnvironment::writeFile, which creates missing folders, and writeBlocksFolder calls
 * them to lay out a whole tree. The ini sections give names and hierarchy, the .blk files give the
 * codes, and the two meet by the stem of the .blk file.
 */
#pragma once

#include "ReferenceTestEnvironment.h"
#include "fixturewriters/BlkFileWriter.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test {

inline void writeBlk(const std::filesystem::path& path, std::vector<std::string> codes,
                     fixtures::BlkFileWriter::Form form = fixtures::BlkFileWriter::Form::First) {
    fixtures::BlkFileWriter writer;
    writer.form = form;
    writer.codes = std::move(codes);
    ReferenceTestEnvironment::writeFile(path, writer.bytes());
}

inline void writeGb(const std::filesystem::path& path, std::string_view text) {
    ReferenceTestEnvironment::writeFile(path, ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030));
}

// A blocks folder: class.ini; "Industries" in the hierarchy form (a group with two sectors, one of them
// below the other); "hgt" and "hhsgt" flat; "chinaIndustries" flat; "margin" holding the margin and
// short-sell lists; the US group with its six constituent lists and an "etf" sub-folder; a plain file.
inline void writeBlocksFolder(const std::filesystem::path& root) {
    // Section names differ in case from the folders they name (HGT and hgt, MARGIN and margin), as
    // do the keys gb and GB, so a comparison that heeds case would miss them.
    writeGb(root / "class.ini",
            "[industries]\r\ngb=行业\r\nEn=Industries\r\n[HGT]\r\nGB=沪股通\r\n[hhsgt]\r\nGB=深股通\r\n"
            "[chinaIndustries]\r\nGB=沪深行业\r\n[MARGIN]\r\nGB=两融\r\n");
    // ParentBlock holds the number of another section, 0 for none: bank points to 3, which is
    // finsub, and finsub to 1, which is fin. Bank stands before its parent, so one forward pass
    // cannot link it. The last section follows a gap, as there is no Block_4, and its name marks
    // it as not read.
    writeGb(root / "Industries" / "blocklayer.ini",
            "[Block_1]\r\nChnName=金融\r\nParentBlock=0\r\nBlockID=fin\r\n"
            "[Block_2]\r\nChnName=银行\r\nParentBlock=3\r\nBlockID=bank\r\n"
            "[Block_3]\r\nChnName=金融子类\r\nParentBlock=1\r\nBlockID=finsub\r\n"
            "[Block_5]\r\nChnName=不读\r\nParentBlock=0\r\nBlockID=skipped\r\n");
    writeGb(root / "Industries" / "block.ini",
            "[fin]\r\nGB=金融业\r\nEN=Finance\r\n[bank]\r\nGB=银行\r\nEn=Banks\r\n[finsub]\r\nGB="
            "金融子类\r\nEn=Finance sub\r\n");
    writeBlk(root / "Industries" / "fin.blk", {"E99999"});
    // With the upper-case extension, a lookup of bank.blk misses this file where file names are
    // case-sensitive.
    writeBlk(root / "Industries" / "bank.BLK", {"E00005", "E00011"});
    writeBlk(root / "Industries" / "finsub.blk", {"E00388"}, fixtures::BlkFileWriter::Form::Second);
    writeGb(root / "hgt" / "block.ini", "[hgt]\r\nGB=沪股通\r\n");
    writeBlk(root / "hgt" / "hgt.blk", {"B600000", "B600036", "E00700"});
    // The section is sgt, like sgt.blk, and not hhsgt like the folder.
    writeGb(root / "hhsgt" / "block.ini", "[sgt]\r\nGB=深股通\r\n");
    writeBlk(root / "hhsgt" / "sgt.blk", {"A000001", "B600036"}, fixtures::BlkFileWriter::Form::Third);
    writeGb(root / "chinaIndustries" / "block.ini", "[bk1]\r\nGB=银行\r\n");
    writeBlk(root / "chinaIndustries" / "bk1.blk", {"B600036", "A000001", "E00005"});
    // No section of block.ini belongs to this file, so its codes come without a name.
    writeBlk(root / "chinaIndustries" / "unnamed.blk", {"B600000"});
    writeGb(root / "margin" / "block.ini", "[013001]\r\nGB=融资融券\r\n[013002]\r\nGB=卖空\r\n");
    writeBlk(root / "margin" / "013001.blk", {"B600036"});
    writeBlk(root / "margin" / "013002.blk", {"E00700"});
    const auto us = root / "usgroup";
    writeGb(us / "block.ini", "[tech]\r\nGB=科技\r\n");
    writeBlk(us / "tech.blk", {"NAAPL"});
    writeBlk(us / "标准普尔500指数成份股.blk", {"NAAPL", "NMSFT"});
    writeBlk(us / "道琼斯指数成份股.blk", {"NMSFT"});
    writeBlk(us / "中国概念股及adr.blk", {"NBABA"});
    writeGb(us / "etf" / "block.ini", "[long]\r\nGB=做多\r\n");
    writeBlk(us / "etf" / "long.blk", {"NYINN"});
    // The root also holds two plain files and an empty folder, which contain no sectors.
    ReferenceTestEnvironment::writeFile(root / "blocks.dir", std::string_view("dir"));
    ReferenceTestEnvironment::writeFile(root / "plainfile", std::string_view("x"));
    std::filesystem::create_directories(root / "emptyfolder");
}

}  // namespace kq::test
