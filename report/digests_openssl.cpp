// The hashes from libcrypto's EVP digests (OpenSSL): on x86-64 they use the
// processor's SHA instructions where it has them, which puts SHA-1 and
// SHA-256 at several times the speed of Qt 5's portable code.
#include "report/digests.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace kd::report {

namespace {

// The checksums need the default provider's digests only, never the
// system's OpenSSL configuration (which can take MD5 away on a system set
// up for FIPS). Loading it would also leave an error-state block with the
// thread that hashes first, freed only as that thread ends: a job's worker
// may still be ending when the program exits, and the leak checker then
// reports it. Library set-up happens once per process; this asks for it
// before the first digest, whichever thread that is on.
bool libraryReady()
{
    static const bool ready = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
    return ready;
}

const EVP_MD* digestOf(HashAlgorithm algorithm)
{
    switch (algorithm) {
    case HashAlgorithm::Md5: return EVP_md5();
    case HashAlgorithm::Sha1: return EVP_sha1();
    case HashAlgorithm::Sha256: return EVP_sha256();
    }
    return nullptr;
}

} // namespace

struct Hash::State {
    EVP_MD_CTX* context = libraryReady() ? EVP_MD_CTX_new() : nullptr;
    bool ok = false; // false once a call failed or the digest was taken
    ~State() { EVP_MD_CTX_free(context); }
};

Hash::Hash(HashAlgorithm algorithm)
    : m_state(std::make_unique<State>())
{
    const EVP_MD* md = digestOf(algorithm);
    m_state->ok = m_state->context != nullptr && md != nullptr && EVP_DigestInit_ex(m_state->context, md, nullptr) == 1;
}

Hash::~Hash() = default;
Hash::Hash(Hash&& other) noexcept = default;
Hash& Hash::operator=(Hash&& other) noexcept = default;

void Hash::update(const std::uint8_t* data, std::size_t size)
{
    if (m_state && m_state->ok && size > 0)
        m_state->ok = EVP_DigestUpdate(m_state->context, data, size) == 1;
}

QByteArray Hash::finish()
{
    if (!m_state || !m_state->ok)
        return {};
    m_state->ok = false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_state->context, digest, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

bool Hash::canCopy() { return true; }

bool Hash::copyTo(Hash& other) const
{
    if (!m_state || !m_state->ok)
        return false;
    if (!other.m_state)
        other.m_state = std::make_unique<State>();
    other.m_state->ok =
        other.m_state->context != nullptr && EVP_MD_CTX_copy_ex(other.m_state->context, m_state->context) == 1;
    return other.m_state->ok;
}

} // namespace kd::report
