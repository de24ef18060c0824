# Sourced by the other scripts: installs the Debian packages named that are not installed yet
# (apt-get only when one is missing; through sudo when not root).
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# What building and running the editor needs.
editor_packages=(
  g++ make cmake pkg-config
  qt6-base-dev libgl-dev qt6-qpa-plugins qt6-image-formats-plugins
  libpng-dev libjpeg-dev libisal-dev libzip-dev libxxhash-dev
  fonts-liberation fonts-dejavu-core
)
# A virtual screen, for a machine without a desktop.
display_packages=(xvfb x11-utils)
# What the tests, the benchmarks and the guide's pictures need besides.
test_packages=(
  libbenchmark-dev
  xvfb xdotool x11-utils imagemagick
  poppler-utils
  desktop-file-utils appstream
)
