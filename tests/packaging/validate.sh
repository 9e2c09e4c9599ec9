#!/usr/bin/env bash
# The package's menu entry and AppStream metadata pass the validators that menus and software
# centres apply, without a warning, and say what the menu must show; the copyright file is in
# Debian's machine-readable format and gives the licences of the program and of what it carries.
# Usage: validate.sh DESKTOP_FILE METAINFO_FILE COPYRIGHT_FILE
set -euo pipefail
desktop=$1
metainfo=$2
copyright=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate warns: $report"
echo "desktop-file-validate $(basename "$desktop"): no error, no warning"
appstreamcli validate --no-net "$metainfo"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key GenericName)" = "Foto per documenti" ] || fail "GenericName is '$(key GenericName)'"
[ "$(key Categories)" = "Graphics;Photography;" ] || fail "Categories is '$(key Categories)'"
[ "$(key Exec)" = "orvella %f" ] || fail "Exec is '$(key Exec)': the program takes one photo"
[ "$(key MimeType)" = "image/jpeg;image/png;image/bmp;" ] || fail "MimeType is '$(key MimeType)'"
[ "$(key StartupWMClass)" = "Orvella" ] || fail "StartupWMClass is '$(key StartupWMClass)'"
[ -n "$(key Comment)" ] || fail "no Comment"
grep -q '<release version="[0-9.]*" date="[0-9-]*"' "$metainfo" || fail "no release"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the project's licence is not GPL-3.0-or-later"
# A screenshot a software centre would fetch from an address the project does not have.
! grep -q '<screenshot' "$metainfo" || fail "the metadata names a screenshot"

# Parsed strictly; the licence of each file as the package installs it.
/usr/bin/python3 - "$copyright" <<'EOF'
import sys
from debian.copyright import Copyright

with open(sys.argv[1]) as f:
    copyright = Copyright(f, strict=True)
expected = {
    "opt/orvella/orvella": "GPL-3+",
    "opt/orvella/CacheBottoni/ok.jpg": "GPL-3+",
    "usr/share/icons/hicolor/scalable/apps/orvella.svg": "GPL-3+",
    "opt/orvella/Modelli/selfie_segmentation.onnx": "Apache-2.0",
    "opt/orvella/Modelli/face_detection_short_range.onnx": "Apache-2.0",
}
for path, licence in expected.items():
    found = copyright.find_files_paragraph(path).license.synopsis
    if found != licence:
        sys.exit(f"FAIL: {path} is under {found}, expected {licence}")
for name in ("GPL-3+", "Apache-2.0"):
    paragraph = next(p for p in copyright.all_license_paragraphs() if p.license.synopsis == name)
    if "/usr/share/common-licenses/" not in paragraph.license.text:
        sys.exit(f"FAIL: the {name} text does not point to Debian's copy")
if "libdlib-data" not in (copyright.header.comment or ""):
    sys.exit("FAIL: the landmark model's package is not named")
print("copyright: machine-readable; GPL-3+ for the program, Apache-2.0 for Modelli/")
EOF
