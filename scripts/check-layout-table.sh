#!/usr/bin/env bash
# Fails when the layout table of README.md ("## Layout") leaves out the folder of a target of
# cmake/KQLayers.txt (programs, whose row names one file, aside). A folder is listed by a row of its own, whose
# first cell names it (`src/http/`), or by the row of the folder above it, which names the rest of its path in
# backticks, whole (`model/records/`) or a part at a time (`account/` and `core/`).
#
#   scripts/check-layout-table.sh [root]        root defaults to this repository
#
# Prints one line per folder left out ("README.md: ... <folder> ...") and exits with 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
graph=cmake/KQLayers.txt
[ -f "$graph" ] || exit 0
[ -f README.md ] || { echo "README.md: no layout table for the targets of $graph" >&2; exit 1; }
perl -e '
    my ($graph, $readme) = @ARGV;
    open(my $g, "<", $graph) or die "$graph: $!\n";
    my @targets;
    while (<$g>) {
        next if /^#/ || /^\s/ || /^$/;
        my ($name, $folder) = split;
        push @targets, [$name, $folder] unless $folder =~ /\.[A-Za-z]+$/;
    }
    open(my $r, "<", $readme) or die "$readme: $!\n";
    my ($inLayout, %rows) = (0);
    while (<$r>) {
        if (/^## /) { $inLayout = /^## Layout\s*$/; next; }
        next unless $inLayout && /^\|/;
        my (undef, $first, @rest) = split /\|/;
        my $text = join("|", @rest);
        $rows{$1} .= " $text" while $first =~ /`([^`]+\/)`/g;
    }
    my $missing = 0;
    for my $target (@targets) {
        my ($name, $folder) = @$target;
        my $path = "$folder/";
        my ($best) = sort { length($b) <=> length($a) } grep { index($path, $_) == 0 } keys %rows;
        my $listed = 0;
        if (defined $best) {
            my $rest = substr($path, length($best));
            my $text = $rows{$best};
            my @parts = grep { $_ ne "" } split /\//, $rest;
            $listed = $rest eq "" || index($text, "`$rest`") >= 0 || index($text, "`$path`") >= 0 ||
                !grep { index($text, "`$_/`") < 0 } @parts;
        }
        next if $listed;
        print "$readme: the layout table leaves out $folder, the folder of $name in $graph\n";
        $missing = 1;
    }
    exit $missing;
' "$graph" README.md
