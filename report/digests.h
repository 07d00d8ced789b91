// The checksums a dump report gives for each area of a dump (CRC-32, MD5,
// SHA-1, SHA-256), taken as the bytes come: every hash is fed piece by
// piece (update) and read once at the end (finish), so a caller can hash a
// bank as soon as it has it.
//
// The hashes come from the system's cryptography library where the build
// has one (libcrypto's EVP digests on Linux: several times Qt 5's speed,
// with the processor's SHA instructions where it has them) and from Qt's
// QCryptographicHash otherwise (the Windows build, which ships no OpenSSL).
// CMake picks the one implementation file; both give the same digests.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace kd::report {

enum class HashAlgorithm { Md5, Sha1, Sha256 };

// One running hash.
class Hash {
public:
    explicit Hash(HashAlgorithm algorithm);
    ~Hash();
    Hash(Hash&& other) noexcept;
    Hash& operator=(Hash&& other) noexcept;
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    void update(const std::uint8_t* data, std::size_t size);
    // The digest of every byte given so far; the hash takes no more bytes
    // after it. Empty when the library failed (it cannot allocate).
    QByteArray finish();

    // Whether this build's hashes can be copied mid-way, and the copy: a
    // hash that goes on from the bytes this one has had, on its own. Qt 5's
    // hashes cannot be copied; copyTo() then returns false.
    static bool canCopy();
    bool copyTo(Hash& other) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The CRC-32 and the hashes, as lower-case hex digits.
struct Digests {
    quint32 crc32 = 0;
    QString md5;
    QString sha1;
    QString sha256;
};

// All four checksums of one run of bytes, each byte read once for all of
// them (the bytes are fed to every checksum a cache-sized piece at a time).
class Digester {
public:
    Digester();
    void update(const std::uint8_t* data, std::size_t size);
    Digests finish();
    // As Hash::copyTo, for all four.
    bool copyTo(Digester& other) const;

private:
    quint32 m_crc = 0;
    Hash m_md5;
    Hash m_sha1;
    Hash m_sha256;
};

Digests digestsOf(const std::uint8_t* data, int size);

// The digests of a dump's areas: PRG, CHR, the ROM (PRG then CHR, no
// header) and the whole file (the header, then the ROM).
struct DumpDigests {
    Digests prg;
    Digests chr;
    Digests rom;
    Digests file;
};

// A dump's areas hashed as they come: the header first, then PRG, then
// CHR, each in as many pieces as the caller likes. The areas nest, so no
// byte is hashed more often than they need: the file's hashes and the ROM's
// see every byte, the CHR's only CHR, and PRG's digests are a copy of the
// ROM's taken where CHR begins (where hashes cannot be copied, PRG has its
// own).
class DumpDigester {
public:
    explicit DumpDigester(const std::uint8_t* header, std::size_t size);
    // False, and nothing hashed, for PRG once CHR has begun.
    bool prg(const std::uint8_t* data, std::size_t size);
    void chr(const std::uint8_t* data, std::size_t size);
    DumpDigests finish();

private:
    void startChr();

    Digester m_file;
    Digester m_rom;
    Digester m_chr;
    std::optional<Digester> m_prgOnly;
    std::optional<Digests> m_prg; // taken when CHR began
};

// The four areas of a dump image laid out as its file (header, PRG, CHR).
DumpDigests dumpDigestsOf(const std::uint8_t* image, int headerSize, int prgSize, int chrSize);

} // namespace kd::report
