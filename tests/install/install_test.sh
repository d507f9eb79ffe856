#!/bin/sh
# install_test.sh BUILD CMAKE CPACK VERSION LIBRETRO_DIR
# Installs the build into a temporary prefix and runs what it installed
# from there, with the ROM set it installed; reads the manual pages and the
# desktop entry as man and the desktop do; finds the libretro core and its
# info file where RetroArch looks (LIBRETRO_DIR below the prefix for the
# core, share/libretro/info for its info file); then builds the Debian package
# and holds its contents to the installed files. Every tool it needs is
# there in CI, so a missing one fails the test, naming its package.
set -eu

build=$1 cmake=$2 cpack=$3 version=$4 libretro_dir=$5

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

for needed in man:man-db desktop-file-validate:desktop-file-utils dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev \
    file:file gzip:gzip od:coreutils; do
    command -v "${needed%%:*}" >/dev/null || fail "${needed%%:*} is missing: install the package ${needed#*:}"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/torvex-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
work=$scratch/work
mkdir "$work"

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$scratch/install.log")"

# What the installation holds, file by file, below its prefix.
man_pages="share/man/man6/torvex.6.gz share/man/man1/torvex-headless.1.gz share/man/man1/torvex-dis.1.gz
share/man/man1/torvex-asm.1.gz share/man/man1/torvex-bench.1.gz"
icon_sizes="16 32 48 64 128 256"
{
    for program in torvex torvex-headless torvex-bench torvex-dis torvex-asm; do echo "bin/$program"; done
    for page in $man_pages; do echo "$page"; done
    echo share/applications/torvex.desktop
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/torvex.png"; done
    for number in $(seq 1 18); do echo "share/torvex/roms/T-$number.ROM"; done
    echo share/torvex/roms/program.sym
    echo "$libretro_dir/torvex_libretro.so"
    echo share/libretro/info/torvex_libretro.info
    echo share/locale/en/LC_MESSAGES/torvex.mo
    for document in README.md LICENSE copyright changelog.gz docs/playing.md docs/files.md docs/studying.md \
        docs/debugger.md docs/developing.md docs/performance.md; do echo "share/doc/torvex/$document"; done
} | sort >"$scratch/expected"
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
diff "$scratch/expected" "$scratch/installed" >"$scratch/difference" ||
    fail "the installed files differ from the expected ones (< expected, > installed):
$(cat "$scratch/difference")"

# The programs run from the prefix, in a folder of their own, without a
# display; the headless runner on the installed ROM set.
cd "$work"
status=0
"$prefix/bin/torvex-headless" -dir "$prefix/share/torvex/roms" --frames 60 >"$scratch/headless" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed headless runner ended with $status: $(cat "$scratch/headless")"
grep -q '\.\{18\}$' "$scratch/headless" || fail "the headless runner did not read 18 ROM files: $(cat "$scratch/headless")"
# The board test's code/data map and its listing with the installed labels.
"$prefix/bin/torvex-headless" -dir "$prefix/share/torvex/roms" --frames 60 --cdl "$work/board.cdl" >/dev/null 2>&1 ||
    fail "the installed headless runner wrote no code/data map"
listing=$("$prefix/bin/torvex-dis" -dir "$prefix/share/torvex/roms" --cdl "$work/board.cdl" \
    --symbols "$prefix/share/torvex/roms/program.sym" 8000 400 2>/dev/null) || fail "the installed torvex-dis failed"
printf '%s\n' "$listing" | grep -q '^IDLE$' || fail "the installed labels do not label the listing: $listing"
for tool in torvex torvex-headless torvex-bench torvex-dis torvex-asm; do
    answer=$("$prefix/bin/$tool" --version 2>&1) || fail "the installed $tool --version failed: $answer"
    [ "$answer" = "$tool $version" ] || fail "the installed $tool --version says: $answer"
done

# The installed program finds its English catalogue from its prefix.
usage=$(LANGUAGE=en LC_ALL=C.UTF-8 "$prefix/bin/torvex" --help | head -n 1) || fail "the installed torvex --help failed"
[ "${usage%% *}" = "Usage:" ] || fail "the installed torvex speaks no English under LANGUAGE=en: $usage"

# Each page as man shows it: no warning of the formatter, and its name
# where its NAME section says it.
for page in $man_pages; do
    name=$(basename "$page" | sed 's/\.[0-9]\.gz$//')
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/$page" 2>&1 >/dev/null) || fail "man -l $page failed: $warnings"
    [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
    MANWIDTH=80 man -l "$prefix/$page" 2>/dev/null | grep -q "^ *$name - " || fail "$page does not name $name"
    [ "$(gzip -lv "$prefix/$page" | awk 'NR == 2 {print $1}')" = defla ] || fail "$page is not gzipped"
done

# The desktop entry is valid, runs an installed program, and its icon is
# there in every size, each a PNG with transparency of the size it says.
entry=$prefix/share/applications/torvex.desktop
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the desktop entry runs ${exec_line%% *}, which is not installed"
grep -qx 'Icon=torvex' "$entry" || fail "the desktop entry's icon is not torvex"
for size in $icon_sizes; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/torvex.png
    # The width and the height, 4 bytes each, from byte 16; the colour type at 25.
    header=$(od -An -tu1 -j16 -N10 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$header" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256)) 8 6" ] ||
        fail "the ${size}x$size icon's header is $header"
done

# The libretro core: a shared object, not executable, its info file
# telling RetroArch that its states are deterministic.
core=$prefix/$libretro_dir/torvex_libretro.so
file "$core" | grep -q 'shared object' || fail "the libretro core is not a shared object: $(file "$core")"
[ ! -x "$core" ] || fail "the libretro core is executable"
grep -qx 'savestate_features = "deterministic"' "$prefix/share/libretro/info/torvex_libretro.info" ||
    fail "the core's info file does not say its states are deterministic"

# The copyright file is machine-readable and names the licence of the
# project and of each library it links.
copyright=$prefix/share/doc/torvex/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
for licence in Expat Allegro-gift-ware Zlib libpng-2.0 MIT; do
    grep -qx "License: $licence" "$copyright" || fail "the copyright file has no licence $licence"
done

# The package holds exactly the installed files, below /usr, its programs
# in /usr/games as Debian keeps those of its games section.
"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
set -- "$scratch"/package/torvex_"$version"_*.deb
[ -f "$1" ] || fail "no package torvex_${version}_*.deb: $(cat "$scratch/cpack.log")"
package=$1
sed 's|^bin/|games/|' "$scratch/expected" | sort >"$scratch/expected-packaged"
dpkg-deb -c "$package" | awk '/^-/ {print $NF}' | sed 's|^\./usr/||' | sort >"$scratch/packaged"
diff "$scratch/expected-packaged" "$scratch/packaged" >"$scratch/difference" ||
    fail "the package's files differ from the installed ones (< installed, > packaged):
$(cat "$scratch/difference")"
[ "$(dpkg-deb -f "$package" Package)" = torvex ] || fail "the package is not named torvex"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb -f "$package" Depends)
for library in liballegro4.4 libx11-6 zlib1g libc6; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
done
