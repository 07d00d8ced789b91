#pragma once

#include <cstddef>
#include <cstdint>

namespace kd::vdev {

// CRC-16/XMODEM (polynomial 0x1021, initial 0, MSB first, no final XOR),
// computed bit by bit. The program uses a table; the device deliberately
// does not share that code, so a wrong table cannot agree with itself.
uint16_t crc16Xmodem(const uint8_t* data, size_t size);

} // namespace kd::vdev
