#!/usr/bin/env bash
# Fails on two faults of the sources under src/ that no compiler sees:
#
#  - a market-data message number written as a literal. The numbers are named where the message classes
#    live (src/marketdata/messages, which this check leaves alone); everywhere else code uses the names.
#    A number counts as a message number when it lies in the protocol's ranges (10001-19999, 30001-32767)
#    and stands where a message type stands: a case label, one side of == or !=, an argument of a call or
#    an element of a braced list, a subscript, a returned value, or the value given to an int16_t or to a
#    name that speaks of a type. Ordinary arithmetic (hhmmss / 10000, a width of 10000) is left alone. The
#    links (src/net), the transport and log-in layers sit below or beside the messages and keep the numbers of
#    their own message classes, as named int16_t constants in their headers.
#  - a comment or name that speaks of stand-ins or of work still to come.
#
#   scripts/check-hygiene.sh [root]        root defaults to this repository
#
# Comments and string literals are not code: a number in a comment documents the wire. Prints one line per
# fault ("file:line: ...") and exits with 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 perl -e '
use strict;
use warnings;

my $faults = 0;

sub report {
    my ($file, $line, $text) = @_;
    print "$file:$line: $text\n";
    $faults++;
}

sub lineOf {
    my ($text, $offset) = @_;
    return 1 + (substr($text, 0, $offset) =~ tr/\n//);
}

sub isMessageNumber {
    my ($n) = @_;
    return 0 if $n == 16384;
    return ($n >= 10001 && $n <= 19999) || ($n >= 30001 && $n <= 32767);
}

my $laterWork = qr/stand-?ins?\b|\bTODO\b|\bFIXME\b|\bfor\snow\b|\bplaceholders?\s(?:for|until)\s(?:later|the\sreal)\b|
    \b(?:a|the)\slater\s(?:issue|session|round|commit)\b|\buntil\b[^.;]{0,40}\b(?:is|are)\s(?:built|written|ported)\b|
    \buntil\s(?:they|it)\sexists?\b|\b(?:until|once)\s[^.;]{0,40}\b(?:screens?|areas?)\s(?:lands?|are\sinstalled|installs?\sits\sown)\b|
    \bnot\syet\s(?:built|implemented|written|ported)\b/xi;

# A named constant of a message class, one int16_t or a table of them, up to the number: in a header of the
# links, the transport or the log-in.
my $ownConstant = qr/\bconstexpr\s+(?:int16_t|std::array<int16_t,\s*\d+>)\s+k\w+\s*=[^;]*$/;

for my $file (@ARGV) {
    open(my $in, "<", $file) or die "$file: $!\n";
    local $/;
    my $text = <$in>;
    close $in;

    # The code with comments and literals blanked (newlines kept, so offsets give lines), and the comments.
    my $code = $text;
    my @comments;
    $code =~ s{
        (//[^\n]*)
      | (/\*.*?\*/)
      | (R"([^(\s]*)\(.*?\)\4")
      | ("(?:\\.|[^"\\\n])*")
      | ((?<![\w\x27])\x27(?:\\.|[^\x27\\\n])+\x27)
    }{
        my $whole = $&;
        my $start = $-[0];
        if (defined $1 || defined $2) {
            my $line = lineOf($text, $start);
            push @comments, [$line + $_, (split /\n/, $whole, -1)[$_]] for 0 .. ($whole =~ tr/\n//);
        }
        (my $blank = $whole) =~ s/[^\n]/ /g;
        $blank;
    }gsex;

    for my $comment (@comments) {
        my ($line, $words) = @$comment;
        report($file, $line, "comment speaks of stand-ins or later work: say what the code is") if $words =~ $laterWork;
    }
    while ($code =~ /\b\w*(?:StandIn|Standin|standIn|stand_in)\w*\b/g) {
        report($file, lineOf($code, $-[0]), "name $& speaks of a stand-in: name what it is");
    }

    next if $file =~ m{^src/marketdata/messages/};
    my $ownLayer = $file =~ m{^src/(?:net|marketdata/(?:transport|login))/[^/]+\.h$};
    while ($code =~ /(?<![\w.])(\d{5})(?![\w.\x27])/g) {
        my ($n, $start, $end) = ($1, $-[1], $+[1]);
        next unless isMessageNumber($n);
        my $before = substr($code, 0, $start);
        my $after = substr($code, $end);
        my $lineStart = rindex($code, "\n", $start - 1) + 1;
        my $lineEnd = index($code, "\n", $end);
        $lineEnd = length($code) if $lineEnd < 0;
        my $statement = substr($code, $lineStart, $lineEnd - $lineStart);
        next if $ownLayer && substr($before, -400) =~ $ownConstant;
        my $kind;
        if ($before =~ /\bcase\s*$/ && $after =~ /^\s*:/) {
            $kind = "a case label";
        } elsif ($before =~ /[=!]=\s*$/ || $after =~ /^\s*[=!]=/) {
            $kind = "a comparison";
        } elsif ($before =~ /\[\s*$/ && $after =~ /^\s*\]/) {
            $kind = "a subscript";
        } elsif ($before =~ /\breturn\s*$/) {
            $kind = "a returned value";
        } elsif ($before =~ /(?<![=!<>])=\s*$/) {
            my ($name) = $before =~ /(\w+)\s*(?:\[\s*\w*\s*\])?\s*=\s*$/;
            next unless $statement =~ /\bint16_t\b/ || (defined $name && $name =~ /type/i);
            $kind = "a message-type value";
        } elsif ($before =~ /[(,{]\s*$/ && $after =~ /^\s*[,)}]/) {
            $kind = "an argument";
        } else {
            next;
        }
        report($file, lineOf($code, $start),
               "message number $n written as a literal ($kind): use the name of its message class");
    }
}
exit($faults ? 1 : 0);
' || {
    echo "check-hygiene: name message numbers in their message classes; say what the code is, not what it waits for" >&2
    exit 1
}
