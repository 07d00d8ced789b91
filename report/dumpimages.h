// The dump's pictures (report/dumppictures.h) as QImages, for the window's
// view and its tests.
#pragma once

#include "report/dumppictures.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace kd::report {

// RGB32 or Grayscale8, the picture's pixels copied; null for a null one.
QImage imageOf(const Picture& picture);

QImage bankMapImage(const std::vector<BankCell>& prg, const std::vector<BankCell>& chr);
QImage chrSheetImage(const uint8_t* chr, int size);

} // namespace kd::report
