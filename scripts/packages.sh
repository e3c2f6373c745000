# Debian packages the lane program needs to build, test and run its demo.
RUX_PACKAGES="g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-svg-dev qt6-serialport-dev libqt6sql6-sqlite libqt6sql6-psql postgresql-15 libsodium-dev libcomedi-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core socat xvfb xauth xdotool openbox libxdamage-dev libxext-dev cups-daemon poppler-utils libpcsclite-dev pcscd vsmartcard-vpcd qt6-multimedia-dev gstreamer1.0-plugins-good clang libclang-rt-14-dev"

rux_install_missing() {
  local missing=()
  for p in $RUX_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
  fi
}

# rux_build DIR [TARGET...]: configure and build everything, or only the named targets.
rux_build() {
  local dir="$1"
  shift
  cmake -S "$RUX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "$(nproc)" --target "$@"
  else
    cmake --build "$dir" -j "$(nproc)"
  fi
}

# rux_fuzz_build DIR: configures the fuzz harnesses with clang in DIR (a folder of its own:
# the lane's library is built instrumented there) and builds only them.
rux_fuzz_build() {
  local dir="$1"
  cmake -S "$RUX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DRUX_FUZZ=ON -DRUX_TESTS=OFF -DRUX_BENCH=OFF
  cmake --build "$dir" -j "$(nproc)" --target rux_fuzz
}
