#include "jobs/ines.h"

#include <cstring>

namespace kd::jobs {

void buildInesHeader(int prgSize, int chrSize, int mapperNumber, int mirroring, int ramSize,
                     uint8_t out[kInesHeaderSize]) {
  std::memset(out, 0, kInesHeaderSize);
  std::memcpy(out, kInesMagic, sizeof kInesMagic);
  out[kInesPrgCountOffset] = static_cast<uint8_t>(prgSize / kInesPrgUnit);
  out[kInesChrCountOffset] = static_cast<uint8_t>(chrSize / kInesChrUnit);
  // The mapper number is split: low nibble in the top of byte 6, high nibble
  // in the top of byte 7. Only its low 8 bits exist in the format; taking
  // them first keeps the shift defined for any int a caller passes.
  const auto mapper = static_cast<uint8_t>(mapperNumber);
  out[kInesFlags6Offset] = static_cast<uint8_t>(mapper << 4);
  out[kInesFlags7Offset] = static_cast<uint8_t>(mapper & 0xF0);
  if (mirroring == kMirrorVertical) out[kInesFlags6Offset] |= kInesVertical;
  if (mirroring == kMirrorFourScreen) out[kInesFlags6Offset] |= kInesFourScreen;
  if (ramSize != 0) out[kInesFlags6Offset] |= kInesBattery;
}

InesCheck checkInesHeader(const uint8_t* bytes, uint32_t count, int& mapper) {
  if (bytes == nullptr || count < kInesHeaderSize) return InesCheck::LengthError;
  if (std::memcmp(bytes, kInesMagic, sizeof kInesMagic) != 0) return InesCheck::FormatError;
  mapper = (bytes[kInesFlags7Offset] & 0xF0) | (bytes[kInesFlags6Offset] >> 4);
  return InesCheck::Ok;
}

void readInesSizes(const uint8_t* header, int& prgSize, int& chrSize) {
  prgSize = header[kInesPrgCountOffset] * kInesPrgUnit;
  chrSize = header[kInesChrCountOffset] * kInesChrUnit;
}

}  // namespace kd::jobs
