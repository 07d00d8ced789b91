#include "script/cpumemo.h"

#include <algorithm>
#include <cstring>

namespace kd::script {

void CpuBusMemo::reset()
{
    m_runs.clear();
    m_fixed.clear();
    m_generation = 1;
}

void CpuBusMemo::learn(uint32_t address, const uint8_t* bytes, uint32_t count)
{
    if (address >= kSpace || bytes == nullptr)
        return;
    count = std::min(count, kSpace - address);
    if (count == 0)
        return;
    if (m_value.empty())
        m_value.assign(kSpace, 0);
    std::memcpy(m_value.data() + address, bytes, count);
    m_runs.push_back({address, address + count - 1, m_generation});
}

void CpuBusMemo::fix(uint32_t first, uint32_t last)
{
    if (first > last || last >= kSpace)
        return;
    // Bytes learned before the declaration may be from a bank switched away
    // since: only those of the current generation become lasting.
    m_fixed.push_back({first, last, m_generation});
}

bool CpuBusMemo::lasting(uint32_t address, uint32_t learnedIn) const
{
    for (const Fixed& f : m_fixed)
        if (address >= f.first && address <= f.last && learnedIn >= f.since)
            return true;
    return false;
}

void CpuBusMemo::forgetSwitchable()
{
    ++m_generation;
    // Runs of earlier generations count only where a range is fixed; the rest
    // can never answer again.
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [this](const Run& r) {
                                    return std::none_of(m_fixed.begin(), m_fixed.end(), [&r](const Fixed& f) {
                                        return f.first <= r.last && r.first <= f.last && r.generation >= f.since;
                                    });
                                }),
                 m_runs.end());
}

void CpuBusMemo::forgetAll() { m_runs.clear(); }

int CpuBusMemo::known(uint32_t address) const
{
    if (address >= kSpace)
        return -1;
    // The newest run over the address decides: its bytes are in m_value.
    for (auto r = m_runs.rbegin(); r != m_runs.rend(); ++r) {
        if (address < r->first || address > r->last)
            continue;
        if (r->generation == m_generation || lasting(address, r->generation))
            return m_value[address];
        return -1;
    }
    return -1;
}

} // namespace kd::script
