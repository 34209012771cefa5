#!/usr/bin/env bash
# Builds Vantrel, installs the VST3 and LV2 where Linux hosts look for them
# (~/.vst3, ~/.lv2) and starts the standalone app.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh build

# Paths relative to the clone, so ccache (installed by scripts/test.sh) also
# serves a clone in another folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

echo "== Build: VST3, LV2 and standalone app (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target Vantrel_VST3 Vantrel_LV2 Vantrel_Standalone

artefacts="$root/build/Vantrel_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Vantrel.vst3" "$HOME/.lv2/Vantrel.lv2"
cp -r "$artefacts/VST3/Vantrel.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/Vantrel.lv2" "$HOME/.lv2/"
echo "Installed $HOME/.vst3/Vantrel.vst3 and $HOME/.lv2/Vantrel.lv2"
echo "Hosts find them after a rescan of $HOME/.vst3 and $HOME/.lv2 (LV2 URI https://orsolen.com/plugins/vantrel)."

app="$artefacts/Standalone/Vantrel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found, so the standalone app was not started."
    echo "Start it from a desktop session with: $app"
    echo "or under a virtual display: apt-get install xvfb && xvfb-run -a $app"
    exit 0
fi
echo "Starting $app"
exec "$app"
