# Debian packages the build, the program and the tests need.
# Sourced by scripts/run, scripts/test and scripts/fuzz.
VRD_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  python3 python3-ezdxf
  locales
  poppler-data
  fontconfig
  qpdf mupdf-tools img2pdf
  poppler-utils ghostscript librecad
  libmspack-dev gcab qtkeychain-qt6-dev openssl libssl-dev
  desktop-file-utils xdg-utils
  qt6-translations-l10n
)
# The fuzz targets only (scripts/fuzz): clang and its libFuzzer and
# sanitizer runtimes (libclang-rt-dev pulls the one of the default clang,
# libclang-rt-14-dev on Debian 12).
VRD_FUZZ_PACKAGES=(clang libclang-rt-dev)

# A locale whose decimal separator is a comma: the tests that prove numbers
# are read and written with '.' whatever the locale run under it.
VRD_COMMA_LOCALE=de_DE.UTF-8

# vrd_install_packages [PACKAGE...]: installs those missing of the given
# packages, of VRD_PACKAGES (and the comma locale) when none are given.
vrd_install_packages() {
  if [ $# -eq 0 ]; then
    vrd_install_debian_packages "${VRD_PACKAGES[@]}"
    vrd_generate_comma_locale
  else
    vrd_install_debian_packages "$@"
  fi
}

vrd_sudo() {
  if [ "$(id -u)" -ne 0 ]; then
    sudo "$@"
  else
    "$@"
  fi
}

vrd_generate_comma_locale() {
  # "locale -a" lists de_DE.UTF-8 as "de_DE.utf8".
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return 0
  fi
  echo "Generating the locale $VRD_COMMA_LOCALE"
  vrd_sudo localedef -i de_DE -c -f UTF-8 "$VRD_COMMA_LOCALE"
}

vrd_install_debian_packages() {
  local wanted=("$@")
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
  vrd_sudo apt-get update -q
  vrd_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# VRD_JOBS overrides the count, for builds that share the machine.
vrd_jobs() {
  if [ -n "${VRD_JOBS:-}" ]; then
    echo "$VRD_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
