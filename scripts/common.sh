# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.

PAQUETS=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-dejavu-core libhpdf-dev libmicrohttpd-dev libgtest-dev libbenchmark-dev poppler-utils qpdf python3)

racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

installer_manquants() {
  local manquants=() p
  for p in "${PAQUETS[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  echo "Paquets manquants : ${manquants[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "Impossible d'installer ${manquants[*]} : lancez ce script en root ou installez sudo." >&2
      exit 1
    fi
  fi
  if ! { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
         DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${manquants[@]}"; }; then
    echo "L'installation de ${manquants[*]} a échoué." >&2
    exit 1
  fi
}

# axe-core, the accessibility checker that the browser test puts into the pages, from the npm
# registry into DOSSIER/npm (a build folder); npm from Debian when the machine has none. A
# registry out of reach is said here, and the browser test then skips its accessibility checks.
AXE_CORE=axe-core@4.10.3
installer_axe() {
  local dossier="$racine/$1/npm"
  [ -f "$dossier/node_modules/axe-core/axe.min.js" ] && return 0
  command -v npm >/dev/null 2>&1 || installer_manquants npm
  mkdir -p "$dossier"
  if ! npm install --prefix "$dossier" --no-save --no-audit --no-fund --loglevel=error "$AXE_CORE" >/dev/null; then
    echo "axe-core n'a pas pu être installé depuis le registre npm : l'essai du navigateur sautera ses vérifications d'accessibilité." >&2
  fi
}

# clang, with the sanitizers' and libFuzzer's runtime of the installed clang's version
installer_clang() {
  installer_manquants clang
  local majeure
  majeure=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  installer_manquants "libclang-rt-$majeure-dev"
}

# construire DOSSIER [options cmake…]
construire() {
  local dossier=$1
  shift
  cmake -S "$racine" -B "$racine/$dossier" "$@" >/dev/null
  cmake --build "$racine/$dossier" -j "$(nproc)"
}
