// The hashes from Qt's QCryptographicHash, for builds without OpenSSL (the
// Windows build: its toolchain has no OpenSSL, and the program would have to
// ship its libraries). Portable code, several times slower than libcrypto's
// with the processor's SHA instructions; Qt 5's hashes cannot be copied.
#include "report/digests.h"

#include <QCryptographicHash>

#include <algorithm>
#include <climits>

namespace kd::report {

namespace {

QCryptographicHash::Algorithm qtAlgorithm(HashAlgorithm algorithm)
{
    switch (algorithm) {
    case HashAlgorithm::Md5: return QCryptographicHash::Md5;
    case HashAlgorithm::Sha1: return QCryptographicHash::Sha1;
    case HashAlgorithm::Sha256: return QCryptographicHash::Sha256;
    }
    return QCryptographicHash::Sha256;
}

} // namespace

struct Hash::State {
    explicit State(HashAlgorithm algorithm)
        : hash(qtAlgorithm(algorithm))
    {}
    QCryptographicHash hash;
    bool open = true; // false once the digest was taken
};

Hash::Hash(HashAlgorithm algorithm)
    : m_state(std::make_unique<State>(algorithm))
{}

Hash::~Hash() = default;
Hash::Hash(Hash&& other) noexcept = default;
Hash& Hash::operator=(Hash&& other) noexcept = default;

void Hash::update(const std::uint8_t* data, std::size_t size)
{
    if (!m_state || !m_state->open)
        return;
    // addData takes an int length.
    for (std::size_t done = 0; done < size;) {
        const int n = int(std::min<std::size_t>(size - done, INT_MAX));
        m_state->hash.addData(reinterpret_cast<const char*>(data + done), n);
        done += std::size_t(n);
    }
}

QByteArray Hash::finish()
{
    if (!m_state || !m_state->open)
        return {};
    m_state->open = false;
    return m_state->hash.result();
}

bool Hash::canCopy() { return false; }

bool Hash::copyTo(Hash&) const { return false; }

} // namespace kd::report
