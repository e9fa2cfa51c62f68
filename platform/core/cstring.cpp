/*
 * CString's out-of-line members. Each editing member calls Renew, since formatting, loading and
 * replacing can change the bytes other than by appending.
 */
#include "platform/core/cstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/core/codepage.h"
#include "platform/core/internal/layer_strings.h"
#include "platform/core/internal/process.h"
#include "platform/core/resources.h"

std::uint64_t CString::NewLineage() {
    // One counter, starting at 1, is shared by every CString; relaxed order suffices because
    // fetch_add alone keeps each number distinct.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CString::Format(const char* pszFormat, ...) {
    Renew();
    va_list args;
    va_start(args, pszFormat);
    va_list measure;
    va_copy(measure, args);
    // A first pass with a null buffer measures the length; the copy exists because that pass
    // consumes its va_list.
    const int n = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (n < 0) {
        va_end(args);
        m_data.clear();
        return;
    }
    // One extra byte for the terminator vsnprintf writes, trimmed afterwards.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    va_end(args);
    out.resize(static_cast<std::size_t>(n));
    m_data = std::move(out);
}

// The program's strings are its registered table, or else the executable's
// own string resources (Windows); the layer's table comes after them.
BOOL CString::LoadString(UINT nID) {
    std::optional<std::string> text;
    // A registered table, even one lacking nID, skips the executable's resources; the layer's
    // table is still tried.
    if (const std::span<const platform::StringResource> program = platform::ProgramStrings(); !program.empty()) {
        if (const char* found = platform::FindString(program, nID)) text = found;
    } else if (std::optional<std::string> own = platform::ExecutableString(nID)) {
        text = platform::Utf8ToNarrow(*own);
    }
    if (!text)
        if (const char* found = platform::FindString(platform::LayerStrings(), nID)) text = found;
    m_data = text.value_or("");
    Renew();
    return text ? TRUE : FALSE;
}

int CString::Replace(const char* pszOld, const char* pszNew) {
    const std::string_view from = pszOld ? pszOld : "";
    const std::string_view to = pszNew ? pszNew : "";
    if (from.empty()) return 0;
    Renew();
    int count = 0;
    for (std::size_t pos = m_data.find(from); pos != std::string::npos;
         pos = m_data.find(from, pos + to.size())) {
        m_data.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}
