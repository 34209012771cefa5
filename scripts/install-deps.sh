#!/usr/bin/env bash
# Installs what building, running and testing Vantrel needs on Debian 12.
# Run as root. Packages already present are left alone.
#   install-deps.sh build   - compiler, JUCE and the libraries the plug-in links
#   install-deps.sh test    - the above plus test, benchmark and sanitizer tools
set -euo pipefail

what="${1:-build}"

build_pkgs=(cmake g++ make pkgconf zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev
            libasound2-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
            fonts-dejavu-core fontconfig-config)
# llvm-14 brings /usr/bin/llvm-symbolizer-14, where Debian's clang 14 sanitizers
# look for it: without it a fuzzer or sanitizer report shows bare addresses.
test_pkgs=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev llvm-14
           xvfb xauth libxtst-dev openbox lilv-utils ccache binutils)

pkgs=("${build_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

juce_config=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5/JUCEConfig.cmake

if [ ${#missing[@]} -gt 0 ] || [ ! -f "$juce_config" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages (${missing[*]:-JUCE}); run this as root to install them." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
fi

if [ ${#missing[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's juce-modules-source package depends on webkit, gtk, curl and codec
# headers (about 350 packages) that this plug-in never compiles against, so
# only its files are unpacked: the modules, the CMake config and juceaide.
if [ ! -f "$juce_config" ]; then
    tmp=$(mktemp -d)
    (cd "$tmp" && apt-get download -qq juce-modules-source juce-modules-source-data 2>/dev/null)
    for deb in "$tmp"/*.deb; do dpkg-deb -x "$deb" /; done
    rm -rf "$tmp"
fi
