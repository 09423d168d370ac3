#include "macro/lazycrypto.h"

#include <dlfcn.h>
#include <openssl/evp.h>

namespace ostrel {

namespace {

// The two entry points, resolved once; both null when the library is not there.
struct Crypto {
  decltype(&EVP_Digest) digest = nullptr;
  decltype(&EVP_sha256) sha256 = nullptr;
};

const Crypto& crypto() {
  // Loaded once for the whole process and never unloaded: the program's own
  // state does not depend on it (a library handle is not editor state).
  static const Crypto loaded = [] {
    Crypto c;
    void* library = ::dlopen(OSTREL_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return c;
    c.digest = reinterpret_cast<decltype(&EVP_Digest)>(::dlsym(library, "EVP_Digest"));
    c.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(::dlsym(library, "EVP_sha256"));
    if (c.digest == nullptr || c.sha256 == nullptr) c = Crypto{};
    return c;
  }();
  return loaded;
}

}  // namespace

std::optional<Sha256> sha256(std::string_view bytes) {
  const Crypto& c = crypto();
  if (c.digest == nullptr) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (c.digest(bytes.data(), bytes.size(), digest, &length, c.sha256(), nullptr) != 1 || length != 32) {
    return std::nullopt;
  }
  Sha256 result{};
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = digest[i];
  return result;
}

}  // namespace ostrel
