/*
 * Copies a Picture into a QImage of the same size; the bank map and the CHR sheet are drawn as
 * Pictures first and then go through imageOf.
 */
#include "report/dumpimages.h"

#include <cstring>

namespace kd::report {

QImage imageOf(const Picture& picture)
{
    if (picture.isNull())
        return QImage();
    const bool grey = picture.format == Picture::Format::Grey8;
    QImage image(picture.width, picture.height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const size_t rowBytes = size_t(picture.width) * size_t(picture.bytesPerPixel());
    // Row by row, because QImage pads its lines to 4 bytes and Picture does not.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.row(y), rowBytes);
    return image;
}

QImage bankMapImage(const std::vector<BankCell>& prg, const std::vector<BankCell>& chr)
{
    return imageOf(bankMapPicture(prg, chr));
}

QImage chrSheetImage(const uint8_t* chr, int size) { return imageOf(chrSheetPicture(chr, size)); }

} // namespace kd::report
