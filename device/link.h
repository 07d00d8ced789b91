// The device link: opening the dumper, the checked cartridge read and the
// identification window, written once for identification, job preparation
// and the worker.
// Plain C++17: no Qt here.
#pragma once

#include <array>
#include <cstdint>

namespace kd::device {

// The identification window: the top 8 KiB of the CPU bus. It holds the
// reset and interrupt vectors of every cartridge, so it is never all 0xFF
// where a cartridge answers; an empty slot reads open bus there.
inline constexpr uint32_t kIdentifyAddress = 0xE000;
inline constexpr uint32_t kIdentifyLength = 0x2000;
static_assert(kIdentifyAddress + kIdentifyLength == 0x10000, "the window ends at the top of the CPU bus");
inline constexpr uint8_t kOpenBus = 0xFF;

// Reads of one range after the first before a cartridge counts as unstable:
// a loose contact rarely gives the same wrong bytes twice in a row, a good
// one always gives the same right ones.
inline constexpr int kRereads = 7;

using ReadOp = uint32_t (*)(uint32_t address, uint8_t* buffer, uint32_t length);

enum class ReadCheck {
  Stable,    // two reads in a row agreed; the buffer holds them
  Short,     // a read delivered fewer bytes than asked
  Unstable,  // no two reads in a row agreed
};

struct CheckedRead {
  ReadCheck outcome = ReadCheck::Short;
  uint32_t count = 0;  // bytes delivered: length when Stable, what the first read gave when Short, else 0
};

// The one stability rule: read, then read again until two reads in a row
// agree, at most kRereads more times. A first read that comes back short is
// reported with its count (the caller keeps what arrived); a later short
// read counts 0.
CheckedRead readChecked(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length);

// One read, unchecked: the first read of readChecked alone.
CheckedRead readOnce(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length);

// The rest of readChecked: first is a read of first.count bytes at address
// that buffer holds; it is read again until two reads in a row agree.
CheckedRead confirmRead(ReadOp read, uint32_t address, uint8_t* buffer, CheckedRead first);

class DeviceLink {
 public:
  enum class Open { Ok, NoDumper, InitError };
  using Window = std::array<uint8_t, kIdentifyLength>;

  // Finds the dumper volume and sends the start command. The link is open
  // only after both worked.
  Open open(uint8_t oldAdapter);
  bool isOpen() const { return opened_; }

  // Reads the identification window with the stability rule. The result
  // stays with the link until forget(), so a job can use the window its
  // preparation read.
  ReadCheck readWindow();
  // One read of the window, unchecked: Stable when it came back whole. For
  // a job whose dump the catalogue can vouch for, where a misread window
  // finds no entry the dump matches; windowChecked() stays false.
  ReadCheck readWindowOnce();
  // The stability rule for a window read once: the single read counts as
  // the first, so two reads in all when it was right. A window read short,
  // or none yet, is read anew; a checked one is kept.
  ReadCheck confirmWindow();
  bool hasWindow() const { return haveWindow_; }
  // The window was read with the stability rule.
  bool windowChecked() const { return haveWindow_ && windowChecked_; }
  ReadCheck windowOutcome() const { return windowOutcome_; }
  // The window's bytes: what the last read left (zeros where a short read
  // delivered nothing).
  const Window& window() const { return window_; }
  // All open bus: an empty slot or an erased chip. False unless Stable.
  bool windowBlank() const;

  // Closes the link: the next job opens the device and reads the window again.
  void forget();

 private:
  // The rest of the stability rule for the window just read once.
  ReadCheck settleWindow();

  bool opened_ = false;
  bool haveWindow_ = false;
  bool windowChecked_ = false;
  ReadCheck windowOutcome_ = ReadCheck::Short;
  Window window_{};
};

}  // namespace kd::device
