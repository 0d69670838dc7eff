# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: install what is missing, configure and build.
# Sourced, not run.

PAQUETS=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-ecolier-court fonts-sil-andika libhpdf-dev libmicrohttpd-dev libgtest-dev libbenchmark-dev poppler-utils qpdf python3)

racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages whose service the scripts never want running: the tests and the benchmark start
# their own nginx on loopback. Installed here, such a service is neither started (a
# temporary /usr/sbin/policy-rc.d forbids it for the install's length) nor enabled at boot,
# so that a test run does not open port 80 to the whole network. A package already
# installed, or a service already there, is left as its administrator set it.
SERVICES_MUETS=(nginx)

# politique_sans SERVICE…: a policy-rc.d that forbids starting these services (101, to
# invoke-rc.d and deb-systemd-invoke) and lets any other be (104)
politique_sans() {
  local motif='' s
  for s in "$@"; do motif+="|$s|$s.service"; done
  printf '#!/bin/sh\n# Written by fiches-conjugaison'"'"'s scripts for one apt-get install, then removed.\n'
  # shellcheck disable=SC2016 # $a is the policy's own
  printf 'for a; do case $a in %s) exit 101 ;; esac; done\nexit 104\n' "${motif#|}"
}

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
  # the services this install would bring for the first time
  local muets=() s
  for s in "${SERVICES_MUETS[@]}"; do
    if [[ " ${manquants[*]} " == *" $s "* ]] && [ ! -e "/lib/systemd/system/$s.service" ] &&
       [ ! -e "/etc/systemd/system/$s.service" ] && [ ! -e "/etc/init.d/$s" ]; then
      muets+=("$s")
    fi
  done
  local politique=/usr/sbin/policy-rc.d ecrite=0 piege=0 pieges
  if [ ${#muets[@]} -gt 0 ] && [ ! -e "$politique" ] && [ ! -L "$politique" ]; then
    # removed whatever ends the install: its failure, Ctrl-C, a signal
    pieges=$(trap -p EXIT INT TERM HUP)
    piege=1
    local retirer
    printf -v retirer '%q ' "${sudo[@]}" rm -f -- "$politique"
    # shellcheck disable=SC2064 # the command is fixed now, on purpose
    {
      trap "$retirer" EXIT
      trap "$retirer; exit 130" INT
      trap "$retirer; exit 143" TERM
      trap "$retirer; exit 129" HUP
    }
    politique_sans "${muets[@]}" | "${sudo[@]}" sh -c "set -C && cat > $politique && chmod 755 $politique" && ecrite=1
  fi
  local reussi=1
  if ! { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
         DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${manquants[@]}"; }; then
    reussi=0
  fi
  if [ $ecrite -eq 1 ]; then
    "${sudo[@]}" rm -f -- "$politique"
  fi
  if [ $piege -eq 1 ]; then
    trap - EXIT INT TERM HUP
    eval "$pieges"
  fi
  if [ $reussi -eq 0 ]; then
    echo "L'installation de ${manquants[*]} a échoué." >&2
    exit 1
  fi
  # not enabled at boot either (the package enables its service as it installs)
  for s in "${muets[@]}"; do
    if command -v systemctl >/dev/null 2>&1; then
      "${sudo[@]}" systemctl disable --quiet "$s" 2>/dev/null || true
    fi
    if [ -e "/etc/init.d/$s" ] && command -v update-rc.d >/dev/null 2>&1; then
      "${sudo[@]}" update-rc.d "$s" disable >/dev/null 2>&1 || true
    fi
    echo "Service $s installé sans être démarré ni activé au démarrage (les essais lancent le leur, sur 127.0.0.1)."
  done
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

# construire DOSSIER [--cible CIBLE] [options cmake…]: configures DOSSIER, then builds every
# target, or CIBLE alone and what it needs
construire() {
  local dossier=$1 cible=()
  shift
  if [ $# -ge 2 ] && [ "$1" = --cible ]; then
    cible=(--target "$2")
    shift 2
  fi
  # a folder already configured, with no option to set, is only built: the build configures
  # it again by itself when a CMakeLists.txt has changed
  local configurer=1
  [ $# -eq 0 ] && [ -f "$racine/$dossier/CMakeCache.txt" ] && configurer=0
  # a compiler cache, when the machine has one: a second build, or another work tree of
  # the same sources, compiles only what changed
  if command -v ccache >/dev/null 2>&1; then
    set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$racine}"
  fi
  if [ $configurer -eq 1 ]; then
    cmake -S "$racine" -B "$racine/$dossier" "$@" >/dev/null
  fi
  cmake --build "$racine/$dossier" -j "$(nproc)" "${cible[@]}"
}
