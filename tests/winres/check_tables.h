// The dialog templates and the string table of an executable, read as the
// system reads their bytes, against the tables they were written from; and
// the language of every resource it carries.
#pragma once

void CheckTables(const wchar_t* program);
