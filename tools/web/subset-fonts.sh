#!/usr/bin/env bash
# Cuts the game's two CJK faces (Simplified and Traditional Noto Sans CJK, from fonts-noto-cjk)
# down to the characters the game shows (tools/web/font-characters.py), into $2.
set -euo pipefail
root="$1"
dst="$2"
mkdir -p "$dst"
chars="$(mktemp)"
trap 'rm -f "$chars"' EXIT
python3 "$root/tools/web/font-characters.py" "$root" >"$chars"
for pair in "SC:sc" "TC:tc"; do
  family="Noto Sans CJK ${pair%%:*}"
  read -r file index < <(fc-match -f '%{file} %{index}\n' "$family")
  case "$(fc-match -f '%{family}' "$family")" in
    *"$family"*) ;;
    *) echo "subset-fonts: $family is not installed (fonts-noto-cjk)" >&2; exit 1 ;;
  esac
  pyftsubset "$file" --font-number="$index" --text-file="$chars" --layout-features='*' \
    --no-hinting --desubroutinize --output-file="$dst/NotoSansCJK${pair##*:}-subset.otf"
done
