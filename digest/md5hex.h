// The text form of an MD5 digest.
#pragma once

#include "digest/md5.h"

// Writes the 32 uppercase hexadecimal digits of the MD5 digest of data[0..length)
// and a terminating NUL into text[0..32]; text must hold at least 33 characters.
// Nothing after text[32] is written.
void MD5HexDigest(const unsigned char* data, unsigned int length, char* text);

// The same for a digest streamed through context, which MD5Final then wipes.
void MD5HexFinal(MD5_CTX* context, char* text);
