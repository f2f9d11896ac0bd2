#!/usr/bin/env bash
# Installs the Debian packages ORVEX needs to build, run and test.
#   tools/install-deps.sh            build, run and test
#   tools/install-deps.sh --oracles  also the reference tools used by the fixture generators in tools/
#                                    and by the benchmarks that time another library beside ours
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libwxgtk3.2-dev libglu1-mesa-dev libgl1-mesa-dev libosmesa6-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xfonts-base fonts-urw-base35 fonts-dejavu-core x11-utils
  ghostscript imagemagick
  hp2xx
  locales-all desktop-file-utils openbox
)
oracles=(
  python3-spglib python3-cctbx python3-gemmi python3-scipy python3-numpy
  python3-ase python3-pymatgen openbabel povray view3dscene ffmpeg python3-yaswfp
  gemmi-dev tao-pegtl-dev libstb-dev
)
if [[ "${1:-}" == "--oracles" ]]; then packages+=("${oracles[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
