#!/usr/bin/env bash
# Fails when a timer of a screen polls market data: screens hear quotes as routed updates, so a timer that
# looks into the quote cache wakes the main thread whether or not anything came.
#
# Screens are the files under src/ui, src/app and src/features/*/ui. A timer's handler is the function given
# to a QTimer's timeout signal or to OwnerTimers::every(); it polls when its text, or the text of a function of
# the same file that it calls, reads the cache (the report, snapshot, tick, bar and broker look-ups by code).
#
#   scripts/check-no-polling.sh [root]        root defaults to this repository
#
# Comments and string literals are not code. Prints one line per fault ("file:line: ...") and exits with 1
# when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
{
    for dir in src/ui src/app; do
        [ -d "$dir" ] && find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0
    done
    find src/features -type d -name ui -prune -print0 2>/dev/null | xargs -0 -r -I{} find {} -type f \
        \( -name '*.h' -o -name '*.cpp' \) -print0
} | sort -z | xargs -0 -r perl -e '
use strict;
use warnings;

my $faults = 0;
my $reads = qr/\b(?:itemReportOfStockCode|quoteSnapshotOfStockCode|itemTradeTickOfStockCode|
    getRequestTickDataOfStockCode|getItem\w*WithStockCode|getMultipleFSDataWithStockCode|
    getTickDataHashTableWithStockCode|getAllBrokerWithStockCode)\b/x;

sub lineOf {
    my ($text, $offset) = @_;
    return 1 + (substr($text, 0, $offset) =~ tr/\n//);
}

# The text from an opening brace at `start` to its matching closing one.
sub block {
    my ($text, $start) = @_;
    my $depth = 0;
    for (my $i = $start; $i < length $text; $i++) {
        my $c = substr($text, $i, 1);
        $depth++ if $c eq "{";
        if ($c eq "}") {
            $depth--;
            return substr($text, $start, $i - $start + 1) if $depth == 0;
        }
    }
    return substr($text, $start);
}

for my $file (@ARGV) {
    open(my $in, "<", $file) or die "$file: $!\n";
    local $/;
    my $text = <$in>;
    close $in;
    # Comments and literals blanked, newlines kept.
    $text =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27}{
        my $m = $&; $m =~ s/[^\n]/ /g; $m }gse;

    # The bodies of the functions defined here, by name.
    my %bodies;
    while ($text =~ /\b(\w+)\s*\([^;{}()]*(?:\([^()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{/g) {
        my ($name, $open) = ($1, $+[0] - 1);
        next if $name =~ /^(?:if|for|while|switch|catch|return)$/;
        $bodies{$name} .= block($text, $open);
    }

    # Each timer handler: what follows the timeout signal or OwnerTimers::every up to the end of the call.
    while ($text =~ /(?:&QTimer::timeout|\bOwnerTimers::every\s*\()/g) {
        my $at = $-[0];
        my $rest = substr($text, $+[0]);
        my $handler;
        if ($rest =~ /^[^;{]*?\]\s*(?:\([^)]*\)\s*)?(?:mutable\s*)?\{/) {
            $handler = block($rest, $+[0] - 1);
        } elsif ($rest =~ /^[^;]*?&\w+::(\w+)\s*\)/) {
            $handler = "$1();";
        } else {
            next;
        }
        my $polls = $handler =~ $reads;
        if (!$polls) {
            while ($handler =~ /\b(\w+)\s*\(/g) {
                my $body = $bodies{$1};
                if (defined $body && $body =~ $reads) {
                    $polls = 1;
                    last;
                }
            }
        }
        if ($polls) {
            print "$file:" . lineOf($text, $at) . ": a timer reads the quote cache: follow routed updates instead\n";
            $faults++;
        }
    }
}
exit($faults ? 1 : 0);
' || exit 1
