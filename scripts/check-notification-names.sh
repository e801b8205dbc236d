#!/usr/bin/env bash
# Fails when a notification name is declared twice or written as a bare literal. Each name posted on a
# notification centre has exactly one declaration,
#
#     inline constexpr std::string_view kNotificationDidDisconnect = "kNotificationDidDisconnect";
#
# (or a static member of the class that posts it), whose name starts with "kNotification" or ends in
# "Notification" (one that ends in "Key" names a text or user-info key, not a notification). It lives in the header
# of the component that posts it, or in a small header of names beside it (FooNotifications.h); where
# observers cannot link the poster (a screen posts, a core observes; two features), in the lowest layer all of
# them link, with a comment that says why. Observers, tests and benchmarks include that header and use the
# name. These faults are reported:
#
#  - one name's string declared by two constants (anywhere under src/, tests/, bench/ or tools/), or a
#    name's constant declared again as another constant's alias;
#  - a declared name's string written again as a literal elsewhere under src/ (a table, a private copy);
#  - a string literal as the name of a post or an observer (post, postLater, addObserver, observe,
#    postNotification). "" (every notification) is no name.
#
# The centre's own tests and the user record's key observation name what they please: their files are left
# out of the last rule. Comments are not code: a name quoted in a comment documents it. Tests may still
# compare with the literal (the strings are kept byte for byte, peers and stored settings rely on them).
#
#   scripts/check-notification-names.sh [root]        root defaults to this repository
#
# Prints one line per fault ("file:line: ...") and exits with 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
folders=()
for folder in src tests bench tools; do
    [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -eq 0 ] && exit 0
# One perl reads every file name from its input: the names of one run are compared across all the files.
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort | perl -e '
use strict;
use warnings;

# Files whose names are not notification names of the terminal.
my %ownNames = map { $_ => 1 } qw(tests/platform/NotificationCenterTest.cpp tests/foundation/AppUserTest.cpp);

my $faults = 0;
my (%declared, %code);

sub lineOf { my ($text, $offset) = @_; return 1 + (substr($text, 0, $offset) =~ tr/\n//); }

# Comments become blanks (their line breaks kept); string and character literals stay.
sub code {
    my ($text) = @_;
    $text =~ s{("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)|(//[^\n]*)|(/\*.*?\*/)}{
        defined $1 ? $1 : defined $2 ? $2 : do { my $c = defined $3 ? $3 : $4; $c =~ s/[^\n]/ /g; $c }
    }gse;
    return $text;
}

my @files = <STDIN>;
chomp @files;
for my $file (@files) {
    open(my $in, "<", $file) or die "$file: $!";
    local $/;
    my $text = code(<$in>);
    close($in);
    $code{$file} = $text;
    my $names = qr/kNotification\w*|k\w*Notification(?:Center)?(?!\w)/;
    # Literals blanked: code planted in a string of a test is no code.
    (my $bare = $text) =~ s{"((?:\\.|[^"\\\n])*)"}{"\"" . (" " x length($1)) . "\""}ge;
    while ($bare =~ /\bconstexpr\s+(?:std::string_view|auto|const\s+char\s*\*|char\s+const\s*\*)\s+($names)\s*=\s*((?:\w+::)*k\w+)\s*;/g) {
        next if $1 =~ /Key$/;
        print "$file:" . lineOf($bare, $-[0]) . ": $1 is a second name for $2; use $2\n";
        $faults++;
    }
    while ($text =~ /\bconstexpr\s+(?:std::string_view|const\s+char\s*\*|char\s+const\s*\*|char)\s+($names)(?:\[\])?\s*=\s*"((?:\\.|[^"\\])*)"\s*;/g) {
        # A text or user-info key named after a notification ("kNotificationTitleKey") is no name.
        next if $1 =~ /Key$/;
        push @{$declared{$2}}, [$file, lineOf($text, $-[0]), $1, $-[2]];
    }
}

for my $name (sort keys %declared) {
    my @at = @{$declared{$name}};
    next if @at < 2;
    my $first = shift @at;
    for my $other (@at) {
        print "$other->[0]:$other->[1]: notification \"$name\" declared again ($other->[2]); its declaration is "
            . "$first->[0]:$first->[1]\n";
        $faults++;
    }
}

for my $file (sort keys %code) {
    my $text = $code{$file};
    if ($file =~ m{^src/}) {
        while ($text =~ /"((?:\\.|[^"\\])*)"/g) {
            my ($name, $offset) = ($1, $-[0]);
            next unless exists $declared{$name};
            next if grep { $_->[0] eq $file && $_->[3] == $offset + 1 } @{$declared{$name}};
            my $line = lineOf($text, $offset);
            print "$file:$line: notification \"$name\" written again; use its declaration, "
                . "$declared{$name}[0][0]:$declared{$name}[0][1]\n";
            $faults++;
        }
    }
    next if $ownNames{$file};
    while ($text =~ /\b(post|postLater|addObserver|observe|postNotification)\s*\(\s*(?:std::string\s*\(\s*)?"((?:\\.|[^"\\])+)"/g) {
        print "$file:" . lineOf($text, $-[0]) . ": $1 names the notification \"$2\" by a literal; use the "
            . "declaration in its poster\x27s header\n";
        $faults++;
    }
}
exit($faults ? 1 : 0);
' || {
    echo "Notification names: each is declared once, in its poster's header (scripts/check-notification-names.sh)." >&2
    exit 1
}
