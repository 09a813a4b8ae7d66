#pragma once

#include "bitmap.h"
#include "drawing.h"

namespace pictures {

/// Packs the drawings, and writes `atlas/<name>-<n>.png` and their index `atlas/<name>.json` under `baked`.
void WriteAtlas(std::vector<Drawing> drawings, Rasteriser& rasteriser, const std::filesystem::path& baked,
                const std::string& name);

}  // namespace pictures
