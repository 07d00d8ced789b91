#!/usr/bin/env bash
# Renders the application icon from kdriver.svg into the committed PNG set.
# Run after editing the SVG (needs ImageMagick's convert).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 96 128 256; do
  # Rasterise at four times the target size, then scale down: crisper edges
  # than a direct render at small sizes.
  convert -background none -density $((72 * size / 256 * 4)) kdriver.svg \
    -resize "${size}x${size}" "PNG32:kdriver-${size}.png"
done
