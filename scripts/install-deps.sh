#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages. Idempotent:
# packages already present are skipped and apt is not touched at all.
set -euo pipefail

PACKAGES=(
    g++ cmake ninja-build ccache pkg-config git lld python3
    clang-format  # scripts/check-format.sh
    clang-14 libclang-rt-14-dev  # the libFuzzer programs of scripts/fuzz.sh
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-multimedia-dev
    qt6-webengine-dev qt6-webchannel-dev
    libasio-dev libicu-dev libssl-dev openssl libsqlcipher-dev sqlcipher
    zlib1g-dev libdeflate-dev libxml2-dev libminizip-dev libplist-dev
    nlohmann-json3-dev libspdlog-dev libfmt-dev libcurl4-openssl-dev libcpp-httplib-dev libqrencode-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libintelrdfpmath-dev  # the baseline of bench_DecimalDivisionBench only; the terminal never links it
    fonts-dejavu-core fonts-wqy-microhei
    zbar-tools
    xvfb  # scripts/measure-cpu.sh
    qt6-translations-l10n  # Qt's own texts in the interface language
    desktop-file-utils appstream  # scripts/check-install.sh validates the desktop entry and AppStream data
    man-db xdotool x11-utils  # and renders the manual pages, logs in and reads the windows' icons on Xvfb
    dbus-daemon  # the notification test's own session bus
    librsvg2-bin  # desktop/make-icons.py
    locales  # the German locale of a decimal test, compiled by the test itself
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: everything is installed"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
