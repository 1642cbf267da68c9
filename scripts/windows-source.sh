# Sourced by the Windows scripts: Debian's own sources of a package, fetched and
# unpacked once into the cache (windows-cache.sh) from the archive the system uses.
source "$(dirname "${BASH_SOURCE[0]}")/windows-cache.sh"
src=$windows_cache/src
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo

archive_uri() {  # the first archive the system's bookworm packages come from
  { awk '/^URIs:/ { print $2 }' /etc/apt/sources.list.d/*.sources 2>/dev/null
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /=/ && $i !~ /\]$/) { print $i; break } }' \
      /etc/apt/sources.list 2>/dev/null || true; } | { grep -v security || true; } | head -n 1
}
source_dir() {  # source_dir PACKAGE: fetches and unpacks it once, prints its folder
  if ! ls -d "$src/$1"-*/ >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/pension-calculator-qt-src.sources
    if [ ! -f "$list" ]; then
      local uri; uri=$(archive_uri)
      [ -n "$uri" ] || { echo "no Debian archive found in the system's apt sources" >&2; exit 1; }
      printf '%s\n' 'Types: deb-src' "URIs: $uri" 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$list" >/dev/null
      $sudo apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
        -o APT::Get::List-Cleanup=0
    fi
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq "$1" >/dev/null) || {
      echo "cannot fetch Debian's sources of $1 (apt-get source $1): see the messages above" >&2
      exit 1
    }
  fi
  ls -d "$src/$1"-*/ | head -n 1
}
source_version() {  # source_version PACKAGE: the Debian version of the sources source_dir fetched
  sed -n 's/^Version: //p' "$src/$1"_*.dsc | head -n 1
}
