// The fixed cells for the listing tests. Narrow bytes are written as escapes:
// these tests are compiled without the narrow-text flag.
#pragma once

#include <string>

namespace test {

inline const std::string kFolderCell = "\xCE\xC4\xBC\xFE\xBC\xD0\t\t\t\t";                           // 文件夹
inline const std::string kUnreadableCell = "\xB6\xC1\xC8\xA1\xCE\xC4\xBC\xFE\xB4\xED\xCE\xF3\t\t\t";  // 读取文件错误

}  // namespace test
