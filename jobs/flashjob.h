// A flash job: the user's image loaded and checked (its header, its mapper,
// what the script allows), the device's key fetched, the flash chips
// identified by their software ID (and refused when unknown, silent or too
// small) before anything is erased, the cartridge erased and programmed by
// the script, then read back through the board's banking and compared with
// the image.
#pragma once

#include "device/flashchips.h"
#include "format/ines.h"
#include "jobs/jobcontext.h"

#include <QCoreApplication>

#include <cstdint>
#include <vector>

namespace kd::jobs {

class FlashJob : public KindJob, private kd::script::FlashSide {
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

    kd::script::FlashSide* flashSide() override { return this; }

private:
    using Cursor = kd::script::ScriptJob::Cursor;
    const uint8_t* imageRange(Cursor which, uint32_t offset, uint32_t length) const override;
    void countFlashed(Cursor which, uint32_t programmed, uint32_t erased) override;
    void reportFlashProgress() override;
    // Looks the codes up in the chip table, logs the chip found ("Flash
    // chip: SST39SF040, 512 KiB") and refuses, before anything is erased, a
    // chip that did not answer, an unknown one and one smaller than the
    // image's part for it.
    bool chipIdentified(bool chr, const kd::script::ChipAnswer& answer) override;
    // The limit the user set, else the identified chip's data-sheet
    // maximum for a chip erase.
    int eraseLimitMs(bool chr) const override;

    // The socket's share of the image: its bytes and where they start.
    uint32_t imageSize(Cursor which) const;
    uint32_t imageStart(Cursor which) const;
    // Before the key request: what the image and the script allow.
    bool checkImage(const kd::format::InesImage& image);
    // Reads every PRG and CHR byte back through the script's dump entry
    // points and compares them with the image. A byte that differs is read
    // again, in a second read-back, before the flash is called failed: a
    // flaky read shows once, a byte that is wrong on the chip twice.
    bool readBack();
    // One read-back into the job's block; false when it could not be read.
    bool readBackOnce();
    // The image's bytes that the block read back differently, each an index
    // into the image.
    std::vector<int> differences() const;

    // The image's PRG and CHR as the file holds them, to check the cartridge
    // against once the block has been laid out again for reading.
    std::vector<uint8_t> m_image;
    // The bytes before the PRG in the file: the header, and a trainer when
    // there is one.
    int m_prgOffset = 0;
    // Set while the cartridge is read back.
    bool m_readingBack = false;
    // The chip the ID step found in each socket (PRG, CHR); null before.
    const kd::device::FlashChipInfo* m_chips[2] = {nullptr, nullptr};
    // Bytes sent to be programmed and left out as already erased.
    uint64_t m_programmed = 0;
    uint64_t m_alreadyErased = 0;
    // What the flash steps are expected to send in all: each chip, or as
    // much as the image needs where the chip is smaller.
    uint64_t m_toFlash = 0;
};

} // namespace kd::jobs
