// check_resources' reports: every difference is printed, and counted.
#pragma once

#include <string>

void Fail(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
int Failures();

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
