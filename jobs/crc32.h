// CRC-32 as in IEEE 802.3: reflected polynomial 0xEDB88320, initial value all
// ones, final complement. The catalogue's keys and the logged dump checksums
// are this CRC.
#pragma once

#include <cstdint>

namespace kd::jobs {

uint32_t crc32(const uint8_t* data, uint32_t length);

}  // namespace kd::jobs
