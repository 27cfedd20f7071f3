#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the suite needs, and
# generates the Russian locale the suite runs under (.ci/run) when the machine lacks it.
# Noninteractive and idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ lld pkg-config ccache locales
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
  xvfb xauth poppler-utils fonts-liberation2
  x11-apps imagemagick xdotool
)
LOCALE="ru_RU.UTF-8"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Enables the locale in /etc/locale.gen and generates the ones enabled that are missing.
ensure_locale() {
  if locale -a 2>/dev/null | grep -qixF "${LOCALE/UTF-8/utf8}"; then
    return 0
  fi
  if ! grep -q "^${LOCALE} UTF-8" /etc/locale.gen; then
    if grep -q "^# *${LOCALE} UTF-8" /etc/locale.gen; then
      $SUDO sed -i "s/^# *${LOCALE} UTF-8/${LOCALE} UTF-8/" /etc/locale.gen
    else
      echo "${LOCALE} UTF-8" | $SUDO tee -a /etc/locale.gen > /dev/null
    fi
  fi
  $SUDO locale-gen --keep-existing > /dev/null
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
# The server package must not start a system service: the tests start their own.
if [ ! -e /usr/sbin/policy-rc.d ] && [ "$(id -u)" -eq 0 ]; then
  printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
  chmod +x /usr/sbin/policy-rc.d
  trap 'rm -f /usr/sbin/policy-rc.d' EXIT
fi
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
