// A flash job: the user's image loaded and checked (its header, its mapper,
// what the script allows), the device's key fetched, the cartridge erased
// and programmed by the script, then read back through the board's banking
// and compared with the image.
#pragma once

#include <QCoreApplication>

#include <cstdint>
#include <vector>

#include "format/ines.h"
#include "jobs/jobcontext.h"

namespace kd::jobs {

class FlashJob : public KindJob {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)

public:
    using KindJob::KindJob;

    // The image file as it stands; its sizes become the job's. Refused
    // before any key request or script reaches the cartridge when it is not
    // whole, has no PRG, names another mapper (unless the user asked) or its
    // script cannot flash it.
    bool prepare() override;
    bool verify() override;
    void reportCartridgeState() override;

private:
    // Before the key request: what the image and the script allow.
    bool checkImage(const kd::format::InesImage& image);
    // Reads every PRG and CHR byte back through the script's dump entry
    // points and compares them with the image.
    bool readBack();

    // The image's PRG and CHR as the file holds them, to check the cartridge
    // against once the block has been laid out again for reading.
    std::vector<uint8_t> m_image;
    // The bytes before the PRG in the file: the header, and a trainer when
    // there is one.
    int m_prgOffset = 0;
    // Set while the cartridge is read back.
    bool m_readingBack = false;
};

} // namespace kd::jobs
