#include "device/link.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "device/packets.h"
#include "device/volume.h"

namespace kd::device {

CheckedRead readOnce(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length) {
  CheckedRead result;
  if (read == nullptr) return result;
  result.count = std::min(read(address, buffer, length), length);
  result.outcome = result.count < length ? ReadCheck::Short : ReadCheck::Stable;
  return result;
}

CheckedRead readChecked(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length) {
  return confirmRead(read, address, buffer, readOnce(read, address, buffer, length));
}

CheckedRead confirmRead(ReadOp read, uint32_t address, uint8_t* buffer, CheckedRead first) {
  const uint32_t length = first.count;
  if (first.outcome != ReadCheck::Stable || length == 0) return first;
  std::vector<uint8_t> again(length);
  for (int i = 0; i < kRereads; ++i) {
    if (read(address, again.data(), length) < length) return {ReadCheck::Short, 0};
    if (std::memcmp(buffer, again.data(), length) == 0) return first;
    // Two reads differ: the newest becomes the one the next must match.
    std::memcpy(buffer, again.data(), length);
  }
  return {ReadCheck::Unstable, 0};
}

DeviceLink::Open DeviceLink::open(uint8_t oldAdapter) {
  forget();
  if (!findDumperVolume()) return Open::NoDumper;
  if (initDevice(oldAdapter) == 0) return Open::InitError;
  opened_ = true;
  return Open::Ok;
}

ReadCheck DeviceLink::readWindow() {
  readWindowOnce();
  return settleWindow();
}

ReadCheck DeviceLink::readWindowOnce() {
  window_.fill(0);
  windowOutcome_ = readOnce(deviceOps.readCpu, kIdentifyAddress, window_.data(), kIdentifyLength).outcome;
  haveWindow_ = true;
  windowChecked_ = false;
  return windowOutcome_;
}

ReadCheck DeviceLink::confirmWindow() {
  if (windowChecked()) return windowOutcome_;
  if (!haveWindow_ || windowOutcome_ != ReadCheck::Stable) readWindowOnce();
  return settleWindow();
}

ReadCheck DeviceLink::settleWindow() {
  // A first read that was not whole stays as it is: confirmRead passes it on.
  windowOutcome_ =
      confirmRead(deviceOps.readCpu, kIdentifyAddress, window_.data(), {windowOutcome_, kIdentifyLength}).outcome;
  windowChecked_ = true;
  return windowOutcome_;
}

bool DeviceLink::windowBlank() const {
  return haveWindow_ && windowOutcome_ == ReadCheck::Stable &&
         std::all_of(window_.begin(), window_.end(), [](uint8_t b) { return b == kOpenBus; });
}

void DeviceLink::forget() {
  opened_ = false;
  haveWindow_ = false;
  windowChecked_ = false;
  windowOutcome_ = ReadCheck::Short;
}

}  // namespace kd::device
