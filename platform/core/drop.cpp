// Dropped files: the paths of a text/uri-list, and the drop handle the program queries.
#include "platform/core/drop.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/core/codepage.h"
#include "platform/port.h"
#include "platform/core/internal/process.h"
#include "platform/core/internal/uri_list.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/window_handle.h"

struct HDROP__ {
    std::vector<std::string> paths;  // narrow
};

namespace platform {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The file-system bytes of a local file:// URI; nothing for any other URI.
std::optional<std::string> LocalPathBytes(std::string_view uri, const std::string& hostName) {
    if (!StartsWithNoCase(uri, "file:")) return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost" && host != hostName) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    return PercentDecoded(rest.substr(0, rest.find_first_of("?#")));
}

}  // namespace

std::vector<std::string> UriListPaths(std::string_view uriList) {
    std::vector<std::string> paths;
    const std::string hostName = MachineHostName();
    std::unordered_set<std::string_view> seen;
    // Some X programs end selection data with a NUL, as C strings are ended.
    while (!uriList.empty() && uriList.back() == '\0') uriList.remove_suffix(1);
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        const std::string_view line = Trimmed(uriList.substr(0, end));
        uriList.remove_prefix(end == std::string_view::npos ? uriList.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        // A control byte, or an item named twice: not a list any program
        // wrote but one damaged on its way, so none of its items is trusted.
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r';
        });
        if (control || !seen.insert(line).second) return {};
        std::optional<std::string> bytes = LocalPathBytes(line, hostName);
        if (!bytes) continue;
        if (bytes->find('\0') != std::string::npos)
            paths.emplace_back();
        else
            paths.push_back(Utf8ToNarrow(*bytes));
    }
    return paths;
}

HDROP NewDrop(std::vector<std::string> narrowPaths) { return new HDROP__{std::move(narrowPaths)}; }

namespace {

// UTF-8 paths, each ended by a NUL, in the narrow code page.
std::vector<std::string> NulEndedPaths(std::string_view text) {
    std::vector<std::string> paths;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        paths.push_back(Utf8ToNarrow(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return paths;
}

}  // namespace

// Posted, not sent: the dragging program learns at once that the drop is
// done, instead of waiting while every file is read. The handler (or default
// handling) releases the drop.
void DropFiles(HWND dialog, std::string_view text, DropForm form) {
    std::vector<std::string> paths = form == DropForm::UriList ? UriListPaths(text) : NulEndedPaths(text);
    if (paths.empty() || dialog == nullptr) return;
    ThePort().Post(dialog, [dialog, paths = std::move(paths)]() mutable {
        Dispatch(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(std::move(paths))), 0);
    });
}

}  // namespace platform

UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch) {
    if (hDrop == nullptr) return 0;
    if (iFile == 0xFFFFFFFF) return static_cast<UINT>(hDrop->paths.size());
    if (iFile >= hDrop->paths.size()) {
        if (lpszFile && cch > 0) lpszFile[0] = '\0';
        return 0;
    }
    const std::string& path = hDrop->paths[iFile];
    if (lpszFile == nullptr) return static_cast<UINT>(path.size());
    if (cch == 0) return 0;
    if (path.size() >= cch) {  // no room for it and its NUL: empty, never cut short
        lpszFile[0] = '\0';
        return 0;
    }
    std::memcpy(lpszFile, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

void DragFinish(HDROP hDrop) {
    delete hDrop;
}
