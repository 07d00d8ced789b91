// A dump: the cartridge's PRG and CHR read into an iNES image, confirmed by
// the catalogue (every range read once, its checksums an entry's) or by
// reading (every range read the same twice, and the cartridge still in its
// slot after the last read), then given its header and saved.
#pragma once

#include "jobs/jobcontext.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace kd::jobs {

class DumpJob : public KindJob {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)

public:
    using KindJob::KindJob;

    // The block: the 16-byte header area, then PRG, then CHR.
    bool prepare() override;
    // Once when the catalogue may vouch for the dump, and again, every range
    // twice, when it does not.
    bool runScript() override;
    // How the dump was confirmed, the header, the checksums and the record;
    // false when bytes are missing, the cartridge left the slot or the
    // device failed.
    bool verify() override;
    bool save() override { return saveBlock(); }

private:
    // After the single read: true when the catalogue vouches for what
    // arrived; otherwise logs so and makes the block ready to be read again.
    bool vouchedByCatalogue();
    // A dump confirmed by reading twice: after the last read, the window
    // shows banks of the dump just read; false (logged) when it does not or
    // cannot be read.
    bool cartridgeStayed();
    // The header the job asked for into the block; the iNES 1.0 one
    // (logged) when NES 2.0 cannot describe the sizes.
    void writeHeader();
    // What was read, for the runner.
    kd::report::DumpReport record(bool confirmed) const;

    // The ranges the script read, as each bank's reads; the link keeps them
    // no longer.
    void takeBankReads();
    // The banks whose ranges never read the same twice, named in the log.
    void reportUnsettledBanks();

    std::vector<kd::report::BankReads> m_prgReads;
    std::vector<kd::report::BankReads> m_chrReads;
    bool m_confirmedByCatalogue = false;
    // The PRG and CHR checksums the catalogue vouched for: the block has not
    // changed since, so the log and the record take them as they are.
    std::pair<quint32, quint32> m_vouchedCrcs;
};

} // namespace kd::jobs
