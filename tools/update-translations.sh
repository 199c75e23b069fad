#!/usr/bin/env bash
# Brings the translation sources in translations/ in step with the code: new texts are added as unfinished,
# texts no longer in the code are dropped. Translate the unfinished ones with Qt Linguist afterwards.
#   tools/update-translations.sh [FOLDER]   update the .ts files in FOLDER instead (the check uses a copy)
# LUPDATE names the lupdate program when it is not on the PATH or in Qt's tool folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:-$root/translations}
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}

# Every folder whose code shows text to the user.
sources=()
for name in core library platform ui app remote; do
    [ -d "$root/$name" ] && sources+=("$root/$name")
done

# Without line numbers, so that moving code does not rewrite the catalogues.
"$lupdate" -silent -recursive -I "$root" -locations none -no-obsolete -extensions cpp,h "${sources[@]}" \
    -ts "$folder"/pacewell_*.ts
