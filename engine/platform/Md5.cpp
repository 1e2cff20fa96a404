/*
 * Digests a text with OpenSSL and spells the result in hexadecimal, high half of each byte first.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace engine {

std::string md5Hex(std::string_view text) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
    // Also reached where OpenSSL refuses MD5, as in FIPS mode; an empty answer cannot be mistaken
    // for a digest.
    return {};
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // A byte 0x3F becomes "3", then "F".
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace engine
