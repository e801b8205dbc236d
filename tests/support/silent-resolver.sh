#!/usr/bin/env bash
# Runs a command on a machine whose name look-ups are never answered, as on one without a network: in user,
# mount and network namespaces of its own, the resolver's configuration names a server on the loopback that
# takes every query and answers none. The command keeps this script's process (it is exec'd), so a signal sent
# to it reaches the command itself.
#
#   tests/support/silent-resolver.sh COMMAND [ARGS...]
#
# KQ_SILENT_RESOLVER_QUERIES names a file that gets a line for each query swallowed, "query <name>" (one of its
# own unless set);
# the command sees it. Exits with 77 where the namespaces cannot be made (no user namespaces; no unshare, ip or
# python3).
set -euo pipefail
if [ "${KQ_SILENT_RESOLVER_INSIDE:-}" != 1 ]; then
    for tool in unshare ip python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "silent-resolver: $tool is missing" >&2
            exit 77
        fi
    done
    if ! unshare -rmn true 2>/dev/null; then
        echo "silent-resolver: cannot make user, mount and network namespaces here" >&2
        exit 77
    fi
    exec unshare -rmn env KQ_SILENT_RESOLVER_INSIDE=1 "$0" "$@"
fi
ip link set lo up
work=$(mktemp -d "${TMPDIR:-/tmp}/kq-silent-resolver-XXXXXX")
# Every query waits out the resolver's longest time-out, tried again and again: long past any test's patience,
# and still bounded for a run that goes wrong.
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:5\n' >"$work/resolv.conf"
mount --bind "$work/resolv.conf" /etc/resolv.conf
export KQ_SILENT_RESOLVER_QUERIES="${KQ_SILENT_RESOLVER_QUERIES:-$work/queries}"
: >"$KQ_SILENT_RESOLVER_QUERIES"
# The server ends when its parent (this process, then the command) does.
python3 - "$KQ_SILENT_RESOLVER_QUERIES" "$work" "$$" <<'EOF' &
import os, select, shutil, socket, sys
queries, work, parent = sys.argv[1], sys.argv[2], int(sys.argv[3])
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 53))
stream = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
stream.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
stream.bind(("127.0.0.1", 53))
stream.listen(16)
open(os.path.join(work, "ready"), "w").close()
held = []
while os.getppid() == parent:
    ready, _, _ = select.select([server, stream], [], [], 0.2)
    for sock in ready:
        name = "(over tcp)"
        if sock is server:
            data = sock.recvfrom(4096)[0]
            labels, at = [], 12
            while at < len(data) and data[at] and at + 1 + data[at] <= len(data):
                labels.append(data[at + 1:at + 1 + data[at]].decode("ascii", "replace"))
                at += 1 + data[at]
            name = ".".join(labels)
        else:
            held.append(sock.accept()[0])
        with open(queries, "a") as log:
            log.write("query " + name + "\n")
shutil.rmtree(work, ignore_errors=True)
EOF
while [ ! -e "$work/ready" ]; do
    sleep 0.05
done
exec "$@"
