#include "digest/md5hex.h"

void MD5HexDigest(const unsigned char* data, unsigned int length, char* text) {
    MD5_CTX context;

    MD5Init(&context);
    MD5Update(&context, data, length);
    MD5HexFinal(&context, text);
}

// By table, not sprintf: for a 1 KiB file sprintf's 16 calls cost about 40 %
// of the digest itself.
void MD5HexFinal(MD5_CTX* context, char* text) {
    static const char digits[] = "0123456789ABCDEF";
    unsigned char digest[16];

    MD5Final(digest, context);
    for (int i = 0; i < 16; i++) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    text[32] = '\0';
}
