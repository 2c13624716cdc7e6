# Debian packages the build, the program and the tests need.
# Sourced by scripts/run, scripts/test and scripts/fuzz.
VRD_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  python3 python3-ezdxf
)
# The fuzz targets only (scripts/fuzz): clang and its libFuzzer and
# sanitizer runtimes (libclang-rt-dev pulls the one of the default clang,
# libclang-rt-14-dev on Debian 12).
VRD_FUZZ_PACKAGES=(clang libclang-rt-dev)

# vrd_install_packages [PACKAGE...]: installs those missing of the given
# packages, of VRD_PACKAGES when none are given.
vrd_install_packages() {
  local wanted=("$@")
  if [ ${#wanted[@]} -eq 0 ]; then
    wanted=("${VRD_PACKAGES[@]}")
  fi
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

vrd_jobs() {
  nproc 2>/dev/null || echo 2
}
