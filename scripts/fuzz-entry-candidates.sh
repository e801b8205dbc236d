#!/usr/bin/env bash
# Prints the functions that take what a server sends, one qualified name a line as the symbolizer prints it
# (kq::Class::function; a file-local one as kq::(anonymous namespace)::function@src/path/of/File.cpp),
# derived from the code rather than kept by hand, so that a new reply class, file reader or push handler is
# a candidate the day it is written. A function of src/ (outside tests and tools) is one when it
#   - hands bytes or text it received to a reader: it calls nlohmann::json::parse or JsonValue::parse, makes
#     a ByteReader, calls the XML reader (TradeXml::parse, libxml2's xmlRead…/xmlParse…/htmlRead…) or a
#     file reader of src/platform and the layers above it (AtomicFile::readAll, KeyedUnarchiver's
#     unarchive…/fromData, PropertyList::readFile/fromBytes, CsvReader::read…, ZipArchive, INIParser's
#     parse, FileManager::readFromPath, ReferenceFile::readText/readAll, or a std::ifstream), or Qt's picture
#     readers: it makes a QImageReader, calls loadFromData or fromData, loads a QImage or QPixmap from a path
#     (QImage(path), QPixmap(QString::fromStdString(…)), a picture's load(…)), or the terminal's own bounded
#     PictureDecoder::decode, so that every reader of a picture is a candidate, not the decoder alone;
#   - is a member of a reply or file class (a name ending in Response, Reply, Res or File, or starting with
#     Response) that takes bytes, text or JSON (ByteView, Bytes, a string, string_view, char pointer or
#     json parameter);
#   - reads a reply's dictionary or a file by the names every reply class and file reader uses:
#     initWithDic, initWithDictionary, objectWithDictionary, objectWithData, parseXmlData, read…WithPath,
#     read…FromPath, read…AtPath, readCSV…, readFile…, readData, loadText, loadWithData,
#     archiverZlibFileFromPath, readPush, and the market-data service's onReceive… and onParser… handlers.
# Only definitions at the start of a line count (the code's form for every function of a .cpp file).
# scripts/fuzz-coverage.sh fails when one of them is neither in fuzz/entry-points.txt nor in
# fuzz/entry-points.skip (with its reason).
#
#   scripts/fuzz-entry-candidates.sh [root]     root defaults to this repository
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
find src -type f -name '*.cpp' -print0 | sort -z | xargs -0 -r perl -e '
    use strict;
    use warnings;
    my $reader = qr/
        \b(?:nlohmann::)?json::parse\s*\( | \bJsonValue::parse\s*\( |
        \bByteReader\s+\w+\s*[({] | \bByteReader\s*[({] |
        \bTradeXml::parse\s*\( | \b(?:xmlRead|xmlParse|htmlRead)\w*\s*\( |
        \bAtomicFile::readAll\s*\( | \bKeyedUnarchiver::(?:unarchive\w*|fromData)\s*[(<] |
        \bPropertyList::(?:readFile|fromBytes)\s*\( | \bCsvReader::read\w*\s*\( |
        \bZipArchive\s+\w+\s*[({;] | \bZipArchive::extract\w*\s*\( | \bINIParser\s+\w+\s*[({;] |
        \bFileManager::readFromPath\s*\( | \bstd::ifstream\b |
        \bReferenceFile::read(?:Text|All)\s*\( |
        \bQImageReader\s+\w+\s*[({] | \bQImageReader\s*[({] |
        \.loadFromData\s*\( | \bQ(?:Image|Pixmap)::fromData\s*\( |
        \bQ(?:Image|Pixmap)\s*(?:\w+\s*)?[({]\s*(?:QString\b|QLatin1String\b|\w*(?:[Pp]ath|[Ff]ile)\b) |
        \b\w*(?:[Ii]mage|[Pp]ixmap|[Pp]icture)\w*(?:\.|->)load\s*\( | \bPictureDecoder::decode\s*\(
    /x;
    my $byName = qr/^(?:initWithDic|initWithDictionary|objectWithDictionary|objectWithData|parseXmlData|
        read\w*WithPath|read\w*FromPath|read\w*AtPath|readCSV\w*|readFile\w*|readData|loadText|loadWithData|
        archiverZlibFileFromPath|readPush)$/x;
    my $push = qr/^(?:onReceive\w*|onParser\w*)$/;
    my $replyClass = qr/(?:Response|Reply|Res|File)$|^Response/;
    my $takesBytes = qr/\b(?:ByteView|Bytes|std::string|std::string_view|string_view|json|nlohmann::json)\b|
        \bchar\s*\*|\buint8_t\s*\*/x;
    my (%found, @namespaces, $function, $class, $name, $header, $open, $market, $definitionLine);
    # A definition at the start of a line: [template] [return type] [Outer::][Class::]function(, never a
    # statement that calls one.
    my $definition = qr/^(?=\S)(?:template\s*<.*>\s*)?(?:[\w:<>,*&\s]+?[\s*&])?((?:\w+::)*)(~?\w+)\(/;
    while (my $line = <>) {
        $definitionLine = 0;
        $market = $ARGV =~ m{^src/marketdata/};
        if ($line =~ /^namespace\s*([\w:]*)\s*\{/) {
            push @namespaces, $1 eq "" ? "(anonymous namespace)" : $1;
            undef $function;
        } elsif ($line =~ m{^\}\s*//\s*namespace}) {
            pop @namespaces;
            undef $function;
        } elsif ($line !~ /^\s*(?:return|else|case|co_return|throw|using|typedef|static_assert)\b/ &&
                 $line =~ $definition) {
            $definitionLine = 1;
            my ($qualifiers, $own) = ($1, $2);
            $qualifiers =~ s/::$//;
            $class = $qualifiers =~ /(\w+)$/ ? $1 : "";
            $name = $own;
            $function = join("::", @namespaces, $qualifiers eq "" ? () : $qualifiers, $own);
            # A file-local function names its file: two files may each have one of a name.
            $function .= "\@$ARGV" if grep { $_ eq "(anonymous namespace)" } @namespaces;
            $header = $line;
            $open = $line !~ /[{;]\s*$/;
            if ($line =~ /;\s*$/) { undef $function; next; }
        } elsif (defined $function && $open) {
            $header .= $line;
            $open = $line !~ /[{;]\s*$/;
            if ($line =~ /;\s*$/) { undef $function; next; }
        }
        next unless defined $function;
        my $self = $class eq $name || "~$class" eq $name;
        # The line that defines a reader is not a call of it.
        if (!$definitionLine && $line =~ $reader) {
            $found{$function} = 1;
        }
        if (!$self && $class ne "" && ($name =~ $byName || ($market && $name =~ $push))) {
            $found{$function} = 1;
        }
        if (!$self && $class =~ $replyClass && $header =~ /\((.*)\)/s && $1 =~ $takesBytes) {
            $found{$function} = 1;
        }
    } continue {
        if (eof) {
            @namespaces = ();
            undef $function;
        }
    }
    print "$_\n" for sort keys %found;
' | sort -u
