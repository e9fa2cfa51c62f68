// An independent MD5 (OpenSSL's, through EVP) as the program writes a digest:
// 32 uppercase hex characters. Tests and their expectations only.
#pragma once

#include <openssl/evp.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test {

namespace openssl_md5_detail {

inline void Check(bool ok) {
    if (!ok) throw std::runtime_error("OpenSSL MD5 failed");
}

inline std::string Hex(const unsigned char* digest, unsigned int size) {
    Check(size == 16);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace openssl_md5_detail

inline std::string Md5Hex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    openssl_md5_detail::Check(EVP_Digest(data, size, digest, &digestSize, EVP_md5(), nullptr) == 1);
    return openssl_md5_detail::Hex(digest, digestSize);
}

inline std::string Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }

// The digest of the bytes that ordinary reads of the file deliver, taken a
// piece at a time (the file may be larger than memory).
inline std::string Md5HexOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    openssl_md5_detail::Check(ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1);
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        openssl_md5_detail::Check(EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount())) == 1);
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    openssl_md5_detail::Check(EVP_DigestFinal_ex(ctx.get(), digest, &digestSize) == 1);
    return openssl_md5_detail::Hex(digest, digestSize);
}

}  // namespace test
