// What the script phase knows of the bytes a cartridge shows on the CPU bus,
// so that a bus-conflict-safe bank switch need not read ROM it has seen.
//
// A byte learned at an address stays known until the next write to the
// cartridge, since any write may switch the bank mapped there; only where the
// script declared the mapping fixed (a fixed bank, or PRG on a board that
// switches CHR alone) does a byte outlive writes. Writes that program flash
// change the ROM itself and forget everything, fixed or not.
#pragma once

#include <cstdint>
#include <vector>

namespace kd::script {

class CpuBusMemo {
 public:
  static constexpr uint32_t kSpace = 0x10000;

  // Nothing known, nothing fixed.
  void reset();
  // Bytes seen at address.. (count of them); the part past 0xFFFF is dropped.
  void learn(uint32_t address, const uint8_t* bytes, uint32_t count);
  // The board maps the same bytes at first..last (inclusive) for the rest of
  // the job, whatever is written.
  void fix(uint32_t first, uint32_t last);
  // A write that may switch banks: bytes outside fixed ranges are forgotten.
  void forgetSwitchable() { ++m_generation; }
  // The ROM itself may have changed: every byte is forgotten.
  void forgetAll();
  // The byte at address (0-255), or -1 when it is not known.
  int known(uint32_t address) const;

 private:
  void allocate();

  std::vector<uint8_t> m_value;
  std::vector<uint8_t> m_fixed;
  // The write generation in which a byte was learned; 0 never matches.
  std::vector<uint32_t> m_learnedIn;
  uint32_t m_generation = 1;
};

}  // namespace kd::script
