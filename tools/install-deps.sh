#!/usr/bin/env bash
# Installs the Debian packages ORVEX needs to build, run and test.
#   tools/install-deps.sh            build, run and test, with the programs the tests read the
#                                    program's files back with (tests/support/tools.h)
#   tools/install-deps.sh --oracles  also the reference tools used by the fixture generators in tools/
#                                    and by the benchmarks that time another library beside ours
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libwxgtk3.2-dev libglu1-mesa-dev libgl1-mesa-dev libosmesa6-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xfonts-base fonts-urw-base35 fonts-dejavu-core x11-utils
  locales-all desktop-file-utils openbox
  # The readers of the files the program writes, run by the tests: PostScript, images, the
  # plotter stream, POV-Ray and VRML scenes, movies, molecule files.
  ghostscript imagemagick hp2xx povray view3dscene ffmpeg python3-yaswfp openbabel
)
oracles=(
  python3-spglib python3-cctbx python3-gemmi python3-scipy python3-numpy
  python3-ase python3-pymatgen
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
