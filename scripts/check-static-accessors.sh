#!/usr/bin/env bash
# Keeps the process-wide accessors few and explained.
#
# A process-wide accessor is a header's way to reach or replace one shared mutable object of the process:
#   - a static member function without parameters answering a non-const reference, pointer or shared
#     pointer, or a const reference to a shared pointer (`static AppUser& defaultUser();`,
#     `static const std::shared_ptr<KQRDSDataManager>& defaultManager();`), other than a maker of new objects
#     (create, make…, empty);
#   - a static setter that fills a process-wide slot with a maker, opener, lookup, presenter, host, player or
#     clock (`static void setPlayer(std::function<...>)`);
#   - an `install…` function at namespace scope, a static `install…` member or a class registry's
#     `registerClass`.
# Screens and cores receive what they use from their owner instead; what stays is listed in the table
# "Process-wide accessors" of docs/layers.md, one row each: the header (under src/), the accessor's name,
# its kind and why it stays. Kinds:
#   class     the class's own shared instance that the system's design names (kept as its entry point);
#   platform  the platform layer's object standing for the platform's own shared one (the main queue, the
#             notification centre, the user defaults...);
#   own       any other, each with why it stays; a header's setter and reader of one slot count once.
# An accessor missing from the table, a row naming none, and more headers with "own" rows than the table's
# ceiling (the number in its heading's paragraph, "at most N headers", which only comes down) are faults.
#
#   scripts/check-static-accessors.sh [root]      root defaults to this repository
#   scripts/check-static-accessors.sh --list      prints the accessors found, one "header name" a line
set -euo pipefail
list=0
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
doc=docs/layers.md

slotParameter='std::function|std::shared_ptr|[A-Za-z]*(Maker|Factory|Opener|Source|Requester|Lookup|Permission|Brokers|Catcher|Clock|Host|Player|Presenter|Handler|Listener)[ &>]|PromptHost\*'

found() {
    find src -name '*.h' -print0 | sort -z | xargs -0 awk -v slot="$slotParameter" '
        function emit(name) { sub(/^src\//, "", FILENAME); print FILENAME " " name; }
        {
            line = $0
            if ((line ~ /^[ \t]*static [A-Za-z_:<>, ]*[A-Za-z_>][ \t]*[&*][ \t]*[a-z][A-Za-z0-9_]*\(\)( const)?;/ ||
                 line ~ /^[ \t]*static std::(shared|weak)_ptr<[A-Za-z_:]*> [a-z][A-Za-z0-9_]*\(\)( const)?;/ ||
                 line ~ /^[ \t]*static const std::(shared|weak)_ptr<[A-Za-z_:]*>[ \t]*&[ \t]*[a-z][A-Za-z0-9_]*\(\)( const)?;/) &&
                line !~ /static constexpr / && (line !~ /static const / || line ~ /static const std::(shared|weak)_ptr</) &&
                line !~ / (create|make[A-Za-z0-9_]*|empty|unArchiver)\(\)/) {
                match(line, /[a-z][A-Za-z0-9_]*\(\)/); emit(substr(line, RSTART, RLENGTH - 2)); next
            }
            if (line ~ /^[ \t]*static void set[A-Z][A-Za-z0-9_]*\(/) {
                args = line; sub(/^[^(]*\(/, "", args)
                if (args ~ "^(const )?(" slot ")") { match(line, /set[A-Z][A-Za-z0-9_]*/); emit(substr(line, RSTART, RLENGTH)) }
                next
            }
            if (line ~ /^[A-Za-z_][A-Za-z0-9_:<>&* ,]*[ &*]install[A-Z][A-Za-z0-9_]*\(/ ||
                line ~ /^[ \t]*static [A-Za-z_:<>&* ]*(install([A-Z][A-Za-z0-9_]*)?|registerClass)\(/) {
                match(line, /(install([A-Z][A-Za-z0-9_]*)?|registerClass)\(/); emit(substr(line, RSTART, RLENGTH - 1))
            }
        }' | sort -u
}

if [ "$list" = 1 ]; then found; exit 0; fi

# The table's rows: | `header` | `name` | kind | why |
rows=$(awk '/^## Process-wide accessors/ { on = 1; next } /^## / { on = 0 }
            on && /^\| `/ { n = split($0, c, "|"); h = c[2]; a = c[3]; k = c[4];
                             gsub(/[` \t]/, "", h); gsub(/[` \t()]/, "", a); gsub(/[ \t]/, "", k);
                             print h " " a " " k }' "$doc" | sort -u)

accessors=$(found)
faults=0
while read -r header name; do
    [ -n "$header" ] || continue
    if ! grep -q "^$header $name " <<<"$rows"; then
        echo "$header: $name is a process-wide accessor missing from \"Process-wide accessors\" in $doc" \
             "(hand the object to its users instead, or add it with why it stays)"
        faults=1
    fi
done <<<"$accessors"
while read -r header name kind; do
    [ -n "$header" ] || continue
    if ! grep -qx "$header $name" <<<"$accessors"; then
        echo "$doc: \"Process-wide accessors\" lists $header $name, which is no longer one: drop the row"
        faults=1
    fi
    case "$kind" in class|platform|own) ;; *) echo "$doc: $header $name has kind \"$kind\"" ; faults=1 ;; esac
done <<<"$rows"
own=$(awk '$3 == "own" { print $1 }' <<<"$rows" | sort -u | wc -l)
maxOwn=$(awk '/^## Process-wide accessors/ { on = 1; next } /^## / { on = 0 }
              on && match($0, /at most [0-9]+ headers/) { print substr($0, RSTART + 8, RLENGTH - 16) + 0; exit }' "$doc")
if [ -z "$maxOwn" ]; then
    echo "$doc: \"Process-wide accessors\" names no ceiling (\"at most N headers\")"
    faults=1
elif [ "$own" -gt "$maxOwn" ]; then
    echo "$doc: $own headers hold process-wide accessors of kind \"own\" (at most $maxOwn): hand the objects to their users"
    faults=1
fi
# The signed-in user and the settings are still reached through their class operations below the shell: the
# calls in the features and the shared screens are counted against the ceilings of the paragraph "Reached
# below the shell" (the user's, then the settings'), which only come down as each feature is handed them.
below=()
for folder in src/features src/ui; do [ -d "$folder" ] && below+=("$folder"); done
for accessor in 'AppUser::defaultUser()' 'AppSetting::defaultSetting()'; do
    [ "${#below[@]}" -gt 0 ] || break
    calls=$({ grep -rhoF "$accessor" "${below[@]}" || true; } | wc -l)
    ceiling=$(awk -v name="$accessor" '/^## Reached below the shell/ { on = 1; next } /^## / { on = 0 }
        on && index($0, "`" name "`") { if (match($0, /at most [0-9]+ calls/)) {
            print substr($0, RSTART + 8, RLENGTH - 14) + 0; exit } }' "$doc")
    if [ -z "$ceiling" ]; then
        echo "$doc: \"Reached below the shell\" names no ceiling for $accessor (\"at most N calls\")"
        faults=1
    elif [ "$calls" -gt "$ceiling" ]; then
        echo "src/features, src/ui: $calls calls of $accessor (at most $ceiling in $doc): hand the object to the" \
             "screen or core that uses it instead"
        faults=1
    elif [ "$calls" -lt "$ceiling" ]; then
        echo "$doc: $accessor is called $calls times below the shell: bring its ceiling down from $ceiling"
        faults=1
    fi
done
exit "$faults"
