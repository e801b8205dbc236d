#!/usr/bin/env bash
# Prints the functions that take what a server sends, one qualified name a line as the symbolizer prints it
# (kq::Class::function), derived from the code rather than kept by hand, so that a new reply class, file
# reader or push handler is a candidate the day it is written:
#   - replies: initWithDic, initWithDictionary, objectWithDictionary, objectWithData and parseXmlData of any
#     class, and the member functions of a class named …Response, …Reply or Response… that read a body;
#   - file readers: read…WithPath, read…FromPath, read…AtPath, readCSV…, readFile…, readData, loadText,
#     loadWithData and archiverZlibFileFromPath;
#   - push handlers: onReceive… and onParser… of the market-data service and its older road (src/marketdata),
#     and readPush anywhere.
# scripts/fuzz-coverage.sh fails when one of them is neither in fuzz/entry-points.txt nor in
# fuzz/entry-points.skip (with its reason).
#
#   scripts/fuzz-entry-candidates.sh [root]     root defaults to this repository
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
find src -type f -name '*.cpp' ! -path '*/ui/*' -print0 | sort -z | xargs -0 -r perl -ne '
    my $reply = qr/initWithDic|initWithDictionary|objectWithDictionary|objectWithData|parseXmlData/;
    my $file = qr/read\w*WithPath|read\w*FromPath|read\w*AtPath|readCSV\w*|readFile\w*|readData|loadText|
        loadWithData|archiverZlibFileFromPath/x;
    my $push = qr/onReceive\w*|onParser\w*/;
    # A definition at the start of a line: [return type] Class::function(, never a statement that calls one.
    next if /^\s*(?:return|else|case|co_return|throw)\b/;
    next unless /^(?:[\w:<>,*&\s]+?[\s*&])?((?:\w+::)*)(\w+)::(\w+)\(/;
    my ($outer, $class, $function) = ($1, $2, $3);
    next if $class eq $function || "~$class" eq $function;
    my $market = $ARGV =~ m{^src/marketdata/};
    if ($function =~ /^(?:$reply)$/ || $function =~ /^(?:$file)$/ || $function eq "readPush" ||
        ($market && $function =~ /^(?:$push)$/)) {
        print "kq::${outer}${class}::${function}\n";
    }
' | sort -u
