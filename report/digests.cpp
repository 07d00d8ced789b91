#include "report/digests.h"

#include "format/crc32.h"

#include <algorithm>

namespace kd::report {

namespace {

// Every checksum of a piece runs while the piece is still in the
// processor's first-level cache (32 KiB of data on today's x86-64 cores,
// beside the hashes' own state), so the bytes come from main memory once
// however many checksums take them.
constexpr std::size_t kPiece = 16 * 1024;

// The CRC takes at most 4 GiB a call; a piece is far less.
static_assert(kPiece <= UINT32_MAX);

QString hex(const QByteArray& digest) { return QString::fromLatin1(digest.toHex()); }

// Calls feed(piece, size) for data in pieces of kPiece bytes.
template <typename Feed>
void inPieces(const std::uint8_t* data, std::size_t size, Feed feed)
{
    for (std::size_t done = 0; done < size; done += kPiece)
        feed(data + done, std::min(kPiece, size - done));
}

} // namespace

Digester::Digester()
    : m_md5(HashAlgorithm::Md5)
    , m_sha1(HashAlgorithm::Sha1)
    , m_sha256(HashAlgorithm::Sha256)
{}

void Digester::update(const std::uint8_t* data, std::size_t size)
{
    inPieces(data, size, [this](const std::uint8_t* piece, std::size_t n) {
        m_crc = kd::format::crc32Update(m_crc, piece, std::uint32_t(n));
        m_md5.update(piece, n);
        m_sha1.update(piece, n);
        m_sha256.update(piece, n);
    });
}

Digests Digester::finish()
{
    Digests d;
    d.crc32 = m_crc;
    d.md5 = hex(m_md5.finish());
    d.sha1 = hex(m_sha1.finish());
    d.sha256 = hex(m_sha256.finish());
    return d;
}

bool Digester::copyTo(Digester& other) const
{
    other.m_crc = m_crc;
    return m_md5.copyTo(other.m_md5) && m_sha1.copyTo(other.m_sha1) && m_sha256.copyTo(other.m_sha256);
}

Digests digestsOf(const std::uint8_t* data, int size)
{
    Digester d;
    if (size > 0)
        d.update(data, std::size_t(size));
    return d.finish();
}

DumpDigester::DumpDigester(const std::uint8_t* header, std::size_t size)
{
    m_file.update(header, size);
    if (!Hash::canCopy())
        m_prgOnly.emplace();
}

bool DumpDigester::prg(const std::uint8_t* data, std::size_t size)
{
    if (m_prg)
        return false;
    inPieces(data, size, [this](const std::uint8_t* piece, std::size_t n) {
        m_file.update(piece, n);
        m_rom.update(piece, n);
        if (m_prgOnly)
            m_prgOnly->update(piece, n);
    });
    return true;
}

void DumpDigester::startChr()
{
    if (m_prg)
        return;
    if (m_prgOnly) {
        m_prg = m_prgOnly->finish();
        return;
    }
    Digester prg;
    // A copy the library refuses (it cannot allocate) leaves empty hashes,
    // as a failed hash does anywhere else.
    m_rom.copyTo(prg);
    m_prg = prg.finish();
}

void DumpDigester::chr(const std::uint8_t* data, std::size_t size)
{
    startChr();
    inPieces(data, size, [this](const std::uint8_t* piece, std::size_t n) {
        m_file.update(piece, n);
        m_rom.update(piece, n);
        m_chr.update(piece, n);
    });
}

DumpDigests DumpDigester::finish()
{
    startChr();
    DumpDigests d;
    d.prg = *m_prg;
    d.chr = m_chr.finish();
    d.rom = m_rom.finish();
    d.file = m_file.finish();
    return d;
}

DumpDigests dumpDigestsOf(const std::uint8_t* image, int headerSize, int prgSize, int chrSize)
{
    DumpDigester d(image, std::size_t(std::max(headerSize, 0)));
    const std::uint8_t* prg = image + std::max(headerSize, 0);
    d.prg(prg, std::size_t(std::max(prgSize, 0)));
    d.chr(prg + std::max(prgSize, 0), std::size_t(std::max(chrSize, 0)));
    return d.finish();
}

} // namespace kd::report
