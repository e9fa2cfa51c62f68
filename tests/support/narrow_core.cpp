// Narrow text for tests where the C library has no iconv (Windows): through
// the layer's own converter, which the Linux build checks against iconv.
#include "platform/core/codepage.h"
#include "tests/support/narrow.h"

namespace testsupport {

std::string Utf8FromNarrow(std::string_view narrow) { return platform::NarrowToUtf8(narrow); }
std::string NarrowFromUtf8(std::string_view utf8) { return platform::Utf8ToNarrow(utf8); }

std::string ShownText(std::string_view narrow) {
    std::string text = Utf8FromNarrow(narrow);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

}  // namespace testsupport
