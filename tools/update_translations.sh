#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Brings the translations' sources up to date with the code: every window's text into
# translations/valmora_LANG.ts, every sentence the save layer marks with Say into
# translations/sentences_LANG.ts. New texts come in unfinished; texts gone from the code go.
# With a folder, writes the updated files there and leaves translations/ as it is.
#
#   tools/update_translations.sh [OUT-FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}
out=${1:-$root/translations}
cd "$root"
for ts in translations/valmora_*.ts; do
  lang=${ts#translations/valmora_}
  lang=${lang%.ts}
  if [ "$out" != "$root/translations" ]; then
    cp translations/valmora_"$lang".ts translations/sentences_"$lang".ts "$out"/
  fi
  "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$lang" \
    src/app src/controls src/kingdom src/dialogs src/spells src/sound \
    -ts "$out/valmora_$lang.ts"
  "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$lang" \
    -tr-function-alias QT_TRANSLATE_NOOP+=Say src/savefile \
    -ts "$out/sentences_$lang.ts"
done
