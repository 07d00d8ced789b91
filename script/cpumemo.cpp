#include "script/cpumemo.h"

#include <algorithm>

namespace kd::script {

void CpuBusMemo::allocate() {
  if (!m_value.empty()) return;
  m_value.assign(kSpace, 0);
  m_fixed.assign(kSpace, 0);
  m_learnedIn.assign(kSpace, 0);
}

void CpuBusMemo::reset() {
  m_value.clear();
  m_fixed.clear();
  m_learnedIn.clear();
  m_generation = 1;
}

void CpuBusMemo::learn(uint32_t address, const uint8_t* bytes, uint32_t count) {
  if (address >= kSpace || bytes == nullptr) return;
  allocate();
  count = std::min(count, kSpace - address);
  std::copy(bytes, bytes + count, m_value.begin() + address);
  std::fill(m_learnedIn.begin() + address, m_learnedIn.begin() + address + count, m_generation);
}

void CpuBusMemo::fix(uint32_t first, uint32_t last) {
  if (first > last || last >= kSpace) return;
  allocate();
  // Bytes learned before the declaration may be from a bank switched away
  // since: only those of the current generation become lasting.
  for (uint32_t a = first; a <= last; ++a) {
    if (m_learnedIn[a] != m_generation) m_learnedIn[a] = 0;
    m_fixed[a] = 1;
  }
}

void CpuBusMemo::forgetAll() {
  if (m_learnedIn.empty()) return;
  std::fill(m_learnedIn.begin(), m_learnedIn.end(), 0);
}

int CpuBusMemo::known(uint32_t address) const {
  if (address >= kSpace || m_value.empty()) return -1;
  const uint32_t learned = m_learnedIn[address];
  if (learned == 0) return -1;
  if (learned != m_generation && m_fixed[address] == 0) return -1;
  return m_value[address];
}

}  // namespace kd::script
