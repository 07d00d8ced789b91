// A dump: the cartridge's PRG and CHR read into an iNES image, confirmed by
// the catalogue (every range read once, its checksums an entry's) or by
// reading (every range read the same twice, and the cartridge still in its
// slot after the last read), then given its header and saved.
#pragma once

#include "jobs/jobcontext.h"
#include "report/digestthread.h"
#include "report/linecheck.h"

#include <QCoreApplication>

#include <memory>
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
    // Every range read goes to the checksums as it arrives.
    void bytesRead(kd::script::ScriptJob::Cursor which, int at, int count) override;

private:
    // After the single read: true when the catalogue vouches for what
    // arrived; otherwise logs so and makes the block ready to be read again.
    bool vouchedByCatalogue();
    // A dump confirmed by reading twice: after the last read, the window
    // shows banks of the dump just read; false (logged) when it does not or
    // cannot be read.
    bool cartridgeStayed();
    // The header the job asked for into the block; the iNES 1.0 one when
    // NES 2.0 cannot describe the sizes (false). It depends on the job's
    // settings alone, so it is written before the dump, and the checksums
    // of the whole file can start with it.
    bool writeHeader();
    // The checksums taken afresh from the header on, as the block fills.
    void startDigests();
    // The CRC-32 of the PRG and the CHR read.
    std::pair<quint32, quint32> readCrcs() const;
    // What was read, for the runner, with the PRG and CHR checksums logged;
    // the record takes the checksums' thread along.
    kd::report::DumpReport record(bool confirmed, std::pair<quint32, quint32> crcs);

    // The ranges the script read, as each bank's reads; the link keeps them
    // no longer.
    void takeBankReads();
    // The banks whose ranges never read the same twice, named in the log.
    void reportUnsettledBanks();

    std::vector<kd::report::BankReads> m_prgReads;
    std::vector<kd::report::BankReads> m_chrReads;
    std::vector<kd::report::ReadSpan> m_spans;
    bool m_confirmedByCatalogue = false;
    bool m_nes2Refused = false;
    // The checksums, hashed on a thread of their own while the dump is
    // read: the block up to m_streamed went to them, in the file's order;
    // a read that came in any other order stops them, and the record then
    // hashes the block when the dump is done.
    std::shared_ptr<kd::report::DumpDigestThread> m_digestThread;
    int m_streamed = 0;
    bool m_streamBroken = false;
    // The PRG and CHR checksums the catalogue vouched for: the block has not
    // changed since, so the log and the record take them as they are.
    std::pair<quint32, quint32> m_vouchedCrcs;
};

} // namespace kd::jobs
