// The hashes from libcrypto's EVP digests (OpenSSL): on x86-64 they use the
// processor's SHA instructions where it has them, which puts SHA-1 and
// SHA-256 at several times the speed of Qt 5's portable code.
//
// libcrypto is opened with the first digest, not linked: loaded with the
// program, its twenty thousand relocations and its set-up came first in
// every start, before the command line sent anything to the dumper (0.7 ms
// of a 3 ms start here), while the first digest of a dump is taken on the
// thread of its checksums, while the job waits on the device. Its header
// still gives every function's type.
#include "report/digests.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <dlfcn.h>

namespace kd::report {

namespace {

// The library these headers belong to, by its run-time name.
#define KD_TEXT_OF(x) #x
#define KD_TEXT_OF_VALUE(x) KD_TEXT_OF(x)
constexpr char kLibrary[] = "libcrypto.so." KD_TEXT_OF_VALUE(OPENSSL_SHLIB_VERSION);
#undef KD_TEXT_OF_VALUE
#undef KD_TEXT_OF

// The functions the hashes call.
struct Crypto {
    decltype(&OPENSSL_init_crypto) initCrypto = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_MD_CTX_copy_ex) copyContext = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) finish = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_sha1) sha1 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The checksums need the default provider's digests only, never the
// system's OpenSSL configuration (which can take MD5 away on a system set
// up for FIPS). Loading it would also leave an error-state block with the
// thread that hashes first, freed only as that thread ends: a job's worker
// may still be ending when the program exits, and the leak checker then
// reports it. The library is opened and set up once per process, before
// the first digest, whichever thread that is on; it stays open. Null when
// it cannot be had: every hash then fails, as one that cannot allocate.
const Crypto* crypto()
{
    static const Crypto* const loaded = []() -> const Crypto* {
        static Crypto c;
        void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;
        const bool found =
            resolve(library, "OPENSSL_init_crypto", c.initCrypto) && resolve(library, "EVP_MD_CTX_new", c.newContext)
            && resolve(library, "EVP_MD_CTX_free", c.freeContext)
            && resolve(library, "EVP_MD_CTX_copy_ex", c.copyContext) && resolve(library, "EVP_DigestInit_ex", c.init)
            && resolve(library, "EVP_DigestUpdate", c.update) && resolve(library, "EVP_DigestFinal_ex", c.finish)
            && resolve(library, "EVP_md5", c.md5) && resolve(library, "EVP_sha1", c.sha1)
            && resolve(library, "EVP_sha256", c.sha256);
        return found && c.initCrypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1 ? &c : nullptr;
    }();
    return loaded;
}

const EVP_MD* digestOf(const Crypto& c, HashAlgorithm algorithm)
{
    switch (algorithm) {
    case HashAlgorithm::Md5: return c.md5();
    case HashAlgorithm::Sha1: return c.sha1();
    case HashAlgorithm::Sha256: return c.sha256();
    }
    return nullptr;
}

} // namespace

struct Hash::State {
    const Crypto* crypto = kd::report::crypto();
    EVP_MD_CTX* context = crypto != nullptr ? crypto->newContext() : nullptr;
    bool ok = false; // false once a call failed or the digest was taken
    ~State()
    {
        if (context != nullptr)
            crypto->freeContext(context);
    }
};

Hash::Hash(HashAlgorithm algorithm)
    : m_state(std::make_unique<State>())
{
    if (m_state->context == nullptr)
        return;
    const Crypto& c = *m_state->crypto;
    const EVP_MD* md = digestOf(c, algorithm);
    m_state->ok = md != nullptr && c.init(m_state->context, md, nullptr) == 1;
}

Hash::~Hash() = default;
Hash::Hash(Hash&& other) noexcept = default;
Hash& Hash::operator=(Hash&& other) noexcept = default;

void Hash::update(const std::uint8_t* data, std::size_t size)
{
    if (m_state && m_state->ok && size > 0)
        m_state->ok = m_state->crypto->update(m_state->context, data, size) == 1;
}

QByteArray Hash::finish()
{
    if (!m_state || !m_state->ok)
        return {};
    m_state->ok = false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (m_state->crypto->finish(m_state->context, digest, &length) != 1)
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
    other.m_state->ok = other.m_state->context != nullptr
                        && other.m_state->crypto->copyContext(other.m_state->context, m_state->context) == 1;
    return other.m_state->ok;
}

} // namespace kd::report
