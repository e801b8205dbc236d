#!/usr/bin/env bash
# Keeps the process-wide accessors few and explained.
#
# A process-wide accessor is a header's way to reach or replace one shared mutable object of the process:
#   - a static member function without parameters answering a non-const reference, pointer or shared
#     pointer, or a const reference to a shared pointer (`static AppUser& defaultUser();`,
#     `static const std::shared_ptr<KQRDSDataManager>& defaultManager();`), whatever its type is spelt with
#     (an alias, digits, a function type: `static Slot& slot();`, `static std::function<bool(int)>& hook();`)
#     and whether its body is beside it, other than a maker of new objects (create, make…, empty, take);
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
# An accessor missing from the table, a row naming none, and another number of headers with "own" rows than
# the table's ceiling (the number in its heading's paragraph, "at most N headers", which only comes down) are
# faults.
#
# Beside them, process state is held by two more forms, each with a table of its own in docs/layers.md, one
# row a file (`| `file` | `name`, `name` | kind | why |`) and a ceiling of its own names, "at most N own", that
# is the exact count (it only comes down):
#   "Static setters": any other `static void setX(...)` of a header that keeps what it is given for the
#     process (`static void setCaFile(std::string path);`), not a helper that works on what it is handed (a
#     pointer or a non-const reference among its parameters, a request's completion);
#   "Mutable statics": a `static` variable in a function's body or a class's, of src/ (headers and sources),
#     that is neither const nor constexpr nor thread_local (`static std::vector<Frame> stack;`,
#     `static Slot& slot = *new Slot();`); the mutexes and once-flags that guard one are not counted.
# A static that holds a window (heldWindows below), const or not, is refused with no table to list it in.
#
#   scripts/check-static-accessors.sh [root]      root defaults to this repository
#   scripts/check-static-accessors.sh --list      prints the accessors found, one "header name" a line, then
#                                                 the setters and statics, one "setter|static file name" a line,
#                                                 then the statics holding windows, "window file name type"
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
            if ((line ~ /^[ \t]*static [A-Za-z0-9_:<>, ()&*]*[A-Za-z0-9_>][ \t]*[&*][ \t]*[a-z][A-Za-z0-9_]*\(\)( const)?[ \t]*[;{]/ ||
                 line ~ /^[ \t]*static std::(shared|weak)_ptr<[A-Za-z0-9_:]*> [a-z][A-Za-z0-9_]*\(\)( const)?[ \t]*[;{]/ ||
                 line ~ /^[ \t]*static const std::(shared|weak)_ptr<[A-Za-z0-9_:]*>[ \t]*&[ \t]*[a-z][A-Za-z0-9_]*\(\)( const)?[ \t]*[;{]/) &&
                line !~ /static constexpr / && (line !~ /static const / || line ~ /static const std::(shared|weak)_ptr</) &&
                line !~ / (create|make[A-Za-z0-9_]*|empty|take|unArchiver)\(\)/) {
                match(line, /[a-z][A-Za-z0-9_]*\(\)( const)?[ \t]*[;{]/); name = substr(line, RSTART)
                sub(/\(.*/, "", name); emit(name); next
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

# The setters that keep process state and the mutable statics in bodies, one "setter|static file name" a line.
forms() {
    find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 awk -v slot="$slotParameter" '
        function emit(form, name,   file) { file = FILENAME; sub(/^src\//, "", file); print form " " file " " name }
        function decide(declaration,   args, name, n, a, i) {
            match(declaration, /set[A-Z][A-Za-z0-9_]*/); name = substr(declaration, RSTART, RLENGTH)
            args = declaration; sub(/^[^(]*\(/, "", args); sub(/\)[^)]*$/, "", args)
            if (args ~ "^(const )?(" slot ")") return  # a slot: counted as an accessor
            n = split(args, a, ",")
            for (i = 1; i <= n; i++) {
                if (a[i] ~ /\*/ || (a[i] ~ /&/ && a[i] !~ /const /) || a[i] ~ /Block|Completion|success|failed/) return
            }
            emit("setter", name)
        }
        FNR == 1 { pending = "" }
        {
            line = $0
            if (pending != "") {
                pending = pending " " line
                if (pending ~ /\)/) { decide(pending); pending = "" }
                next
            }
            if (FILENAME ~ /\.h$/ && line ~ /^[ \t]*static void set[A-Z][A-Za-z0-9_]*\(/) {
                if (line ~ /\)/) decide(line); else pending = line
                next
            }
            if (line !~ /^[ \t]+static / || line ~ /^[ \t]+static (const|constexpr|inline|thread_local|consteval)[ \t]/ ||
                line ~ /static std::(mutex|once_flag|recursive_mutex|shared_mutex) /) next
            body = line; sub(/^[ \t]+static /, "", body)
            # Template arguments may hold a function type: their parentheses make no function.
            while (match(body, /<[^<>]*>/)) body = substr(body, 1, RSTART - 1) substr(body, RSTART + RLENGTH)
            if (body !~ /[;={]/) next  # a function declared over several lines
            first = length(body) + 1
            if (index(body, "=") && index(body, "=") < first) first = index(body, "=")
            if (index(body, ";") && index(body, ";") < first) first = index(body, ";")
            if (index(body, "{") && index(body, "{") < first) first = index(body, "{")
            if (index(body, "(") && index(body, "(") < first) next  # a function
            head = substr(body, 1, first - 1); sub(/[ \t]+$/, "", head)
            if (match(head, /[A-Za-z_][A-Za-z0-9_]*$/)) emit("static", substr(head, RSTART, RLENGTH))
        }' | sort -u
}

# The statics that hold a window: a `static` in a function's or a class's body whose type is a widget, a window or
# a screen's controller, or a pointer to one (`static std::shared_ptr<KQStockAbnormalNoticeViewController> radar;`,
# `static QPointer<Panel> shown;`, `static QWidget* window;`, `static const auto window = std::make_unique<Panel>();`),
# one "file name type" a line. Such a window outlives the application object into the exit handlers, which
# destroy it after the toolkit has gone; a window the shell opens belongs to the shell's owner, which frees it in
# its stop. The types: Qt's widgets, the classes of src/ that derive from one, from the screens' `ViewController`
# or from another such class, and the classes named …Window or …WindowController. A list of them that only points
# (`static std::vector<KQSuggestionWindow*> windows;`) holds none; a reference to an object never destroyed
# (`static MainViewController& instance = makeImmortal<MainViewController>();`) is listed under "Objects never
# destroyed" instead.
heldWindows() {
    local files
    files=$(find src \( -name '*.h' -o -name '*.cpp' \) | sort)
    # shellcheck disable=SC2086
    awk '
        FNR == 1 { head = "" }
        head == "" && /^[ \t]*(class|struct) [A-Za-z_][A-Za-z0-9_]*/ && !/^[ \t]*(class|struct) [A-Za-z0-9_]*;/ {
            head = $0
        }
        head != "" && head != $0 { head = head " " $0 }
        head != "" && /[{;]/ {
            text = head; head = ""
            sub(/^[ \t]*(class|struct) /, "", text); sub(/[{;].*/, "", text)
            name = text; sub(/[^A-Za-z0-9_].*/, "", name)
            print "class " name
            if (!match(text, /[^:]:[^:]/)) next
            bases = substr(text, RSTART + 2)
            while (match(bases, /<[^<>]*>/)) bases = substr(bases, 1, RSTART - 1) substr(bases, RSTART + RLENGTH)
            n = split(bases, b, ",")
            for (i = 1; i <= n; i++) {
                base = b[i]; gsub(/(public|protected|private|virtual)[ \t]/, "", base); gsub(/[ \t]/, "", base)
                sub(/^.*::/, "", base)
                if (base != "") print "base " name " " base
            }
        }' $files | sort -u >"$tmp/classes"
    # shellcheck disable=SC2086
    awk -v classes="$tmp/classes" '
        BEGIN {
            qt = "^Q(Widget|MainWindow|Dialog|MessageBox|InputDialog|FileDialog|ProgressDialog|Menu|MenuBar|Frame|" \
                 "Label|AbstractButton|PushButton|ToolButton|CheckBox|RadioButton|LineEdit|TextEdit|PlainTextEdit|" \
                 "TextBrowser|AbstractScrollArea|ScrollArea|AbstractItemView|TableView|TableWidget|TreeView|" \
                 "TreeWidget|ListView|ListWidget|HeaderView|ComboBox|AbstractSpinBox|SpinBox|DoubleSpinBox|" \
                 "AbstractSlider|Slider|ScrollBar|ProgressBar|Splitter|StackedWidget|TabWidget|TabBar|ToolBar|" \
                 "StatusBar|GroupBox|DockWidget|SplashScreen|CalendarWidget|DateTimeEdit|SizeGrip|WebEngineView)$"
            window["ViewController"] = 1
            while ((getline line < classes) > 0) {
                split(line, f, " ")
                if (f[1] == "class" && f[2] ~ /(Window|WindowController[0-9]*)$/) window[f[2]] = 1
                if (f[1] == "base") { pairs++; child[pairs] = f[2]; parent[pairs] = f[3] }
            }
            for (i = 1; i <= pairs; i++) if (parent[i] ~ qt) window[parent[i]] = 1
            do {
                grown = 0
                for (i = 1; i <= pairs; i++) if ((parent[i] in window) && !(child[i] in window)) { window[child[i]] = 1; grown = 1 }
            } while (grown)
        }
        function plain(t) {
            gsub(/[ \t]+/, " ", t); sub(/^ /, "", t); sub(/ $/, "", t)
            sub(/^(const |constinit |volatile )+/, "", t); sub(/^(::)?([A-Za-z_][A-Za-z0-9_]*::)+/, "", t)
            return t
        }
        function isWindow(t) { return (t in window) || t ~ qt }
        # The window type the declared type holds: itself, a pointer or a smart or guarded pointer to one.
        function held(type,   t, inner) {
            t = plain(type)
            if (match(t, /^(std::)?(unique_ptr|shared_ptr|weak_ptr|QPointer|QScopedPointer|QSharedPointer)<[^<>]+>/)) {
                inner = substr(t, RSTART, RLENGTH); sub(/^[^<]*</, "", inner); sub(/>$/, "", inner)
                inner = plain(inner); sub(/[ \t]*\*$/, "", inner)
                return isWindow(inner) ? inner : ""
            }
            if (t ~ /[<>&]/) return ""
            while (sub(/[ \t]*\*[ \t]*(const)?$/, "", t)) {}
            sub(/[ \t]+const$/, "", t); t = plain(t)
            return isWindow(t) ? t : ""
        }
        # The window type an initialiser makes: std::make_unique<T>, std::make_shared<T>, makeImmortal<T>, new T.
        function made(text,   t) {
            while (match(text, /(make_unique|make_shared|makeImmortal)<[A-Za-z0-9_:]+|new [A-Za-z0-9_:]+/)) {
                t = substr(text, RSTART, RLENGTH); text = substr(text, RSTART + RLENGTH)
                sub(/^(make_unique|make_shared|makeImmortal)</, "", t); sub(/^new /, "", t); t = plain(t)
                if (isWindow(t)) return t
            }
            return ""
        }
        function emit(name, type,   file) { file = FILENAME; sub(/^src\//, "", file); print file " " name " " type }
        FNR == 1 { pending = "" }
        pending != "" {
            init = init " " $0
            depth += gsub(/[({]/, "&", $0) - gsub(/[)}]/, "&", $0)
            if (depth <= 0 && $0 ~ /;/) { type = made(init); if (type != "") emit(pending, type); pending = "" }
            next
        }
        /^[ \t]+static / && !/^[ \t]+static (constexpr|consteval|inline|thread_local)[ \t]/ {
            body = $0; sub(/^[ \t]+static /, "", body)
            scan = body
            while (match(scan, /<[^<>]*>/)) scan = substr(scan, 1, RSTART - 1) substr(scan, RSTART + RLENGTH)
            if (scan !~ /[;={]/) next
            first = length(scan) + 1
            for (c = 1; c <= 3; c++) { ch = substr(";={", c, 1); if (index(scan, ch) && index(scan, ch) < first) first = index(scan, ch) }
            if (index(scan, "(") && index(scan, "(") < first) next  # a function
            # The declared type and name, from the original text up to the same place.
            cut = index(body, substr(scan, first, 1) == "=" ? "=" : (substr(scan, first, 1) == ";" ? ";" : "{"))
            decl = substr(body, 1, cut - 1); sub(/[ \t]+$/, "", decl)
            if (!match(decl, /[A-Za-z_][A-Za-z0-9_]*$/)) next
            name = substr(decl, RSTART, RLENGTH); type = substr(decl, 1, RSTART - 1)
            if (plain(type) ~ /^auto[ \t]*\*?[ \t]*(const)?$/) {
                init = substr(body, cut)
                depth = gsub(/[({]/, "&", init) - gsub(/[)}]/, "&", init)
                if (depth <= 0 && init ~ /;/) { t = made(init); if (t != "") emit(name, t) } else pending = name
                next
            }
            t = held(type)
            if (t != "") emit(name, t)
        }' $files | sort -u
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "$list" = 1 ]; then found; forms; heldWindows | sed 's/^/window /'; exit 0; fi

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
elif [ "$own" -lt "$maxOwn" ]; then
    echo "$doc: $own headers hold process-wide accessors of kind \"own\": bring the ceiling down from $maxOwn"
    faults=1
fi
# The setters and the statics against their tables: | `file` | `name`, `name` | kind | why |, one row a file.
allForms=$(forms)
checkForms() {
    local form=$1 section=$2 listed found kind file name own ceiling
    listed=$(awk -v section="## $section" '$0 == section { on = 1; next } /^## / { on = 0 }
        on && /^\| `/ { n = split($0, c, "|"); f = c[2]; k = c[4]; gsub(/[` \t]/, "", f); gsub(/[ \t]/, "", k)
                       m = split(c[3], names, ","); for (i = 1; i <= m; i++) { x = names[i]; gsub(/[` \t()]/, "", x)
                       if (x != "") print f " " x " " k } }' "$doc" | sort -u)
    found=$(awk -v form="$form" '$1 == form { print $2 " " $3 }' <<<"$allForms")
    while read -r file name; do
        [ -n "$file" ] || continue
        if ! grep -q "^$file $name " <<<"$listed"; then
            echo "src/$file: $name is a $form holding process state missing from \"$section\" in $doc" \
                 "(hand the object to its users instead, or add it with its kind and why it stays)"
            faults=1
        fi
    done <<<"$found"
    while read -r file name kind; do
        [ -n "$file" ] || continue
        if ! grep -qx "$file $name" <<<"$found"; then
            echo "$doc: \"$section\" lists $file $name, which is no longer one: drop it"
            faults=1
        fi
        case "$kind" in class|platform|own) ;; *) echo "$doc: $file $name has kind \"$kind\"" ; faults=1 ;; esac
    done <<<"$listed"
    [ -n "$found$listed" ] || return 0
    own=$(awk '$3 == "own"' <<<"$listed" | grep -c . || true)
    ceiling=$(awk -v section="## $section" '$0 == section { on = 1; next } /^## / { on = 0 }
        on && match($0, /at most [0-9]+ own/) { print substr($0, RSTART + 8, RLENGTH - 12) + 0; exit }' "$doc")
    if [ -z "$ceiling" ]; then
        echo "$doc: \"$section\" names no ceiling (\"at most N own\")"
        faults=1
    elif [ "$own" -gt "$ceiling" ]; then
        echo "$doc: $own ${form}s of kind \"own\" (at most $ceiling in \"$section\"): hand the objects to their users"
        faults=1
    elif [ "$own" -lt "$ceiling" ]; then
        echo "$doc: \"$section\" has $own ${form}s of kind \"own\": bring its ceiling down from $ceiling"
        faults=1
    fi
}
checkForms setter "Static setters"
checkForms static "Mutable statics"
# A static that holds a window is refused outright: no table keeps one.
while read -r file name type; do
    [ -n "$file" ] || continue
    echo "src/$file: $name is a static holding a window or controller ($type), which the exit handlers would" \
         "destroy after the application object: the shell's owner keeps it and frees it in its stop"
    faults=1
done <<<"$(heldWindows)"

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
