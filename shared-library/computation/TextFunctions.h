#pragma once
// Small text, file and field-report functions shared by the library and the program.
#include "platform/framework/CString.h"
#include "shared-library/computation/CTextFile.h"

#include <memory>

// Replaces *p with a heap copy of source (null frees it); free with pstrfree.
void pstrcpy(wchar_t** p, const wchar_t* source);
void pstrfree(wchar_t** p);
int str_isIntStr(const wchar_t* text);
// Remove blanks (and, for the whitespace form, tabs) at both ends, in place.
void str_blankChop(wchar_t* text);
void str_whitespaceChop(wchar_t* text);
void str_blankChop(CString& text);
void str_whitespaceChop(CString& text);

// Flag bits of file_open.
enum FileOpenFlags {
    FILE_MUST_EXIST = 1,
    FILE_READ = 2, // encoding from the byte-order mark
    FILE_WRITE = 4,
    FILE_APPEND = 8,
    FILE_TRUNCATE = 16,
    FILE_BINARY = 32,
    FILE_NOEFFECT = 64,
    FILE_OWNER_ONLY = 128, // a rewritten file holds secrets: mode 0600
};
// Last error of the file functions: 0 none, 1 empty name, 2 missing, 3 cannot open or create.
enum FileError { FILE_OK = 0, FILE_ERR_NONAME = 1, FILE_ERR_MISSING = 2, FILE_ERR_OPEN = 3 };

// Opens a text file; without a handle it only makes sure the file exists (or creates it).
int file_open(const wchar_t* name, int flags, std::unique_ptr<CTextFile>* handle);
int file_exists(const wchar_t* name);
int file_del(const wchar_t* name);
int file_lastError();
// The open mode file_open uses for the flags and encoding (2 UTF-8, 3 UTF-16LE, else 8-bit).
CString file_openMode(int flags, unsigned encoding);

// Appends a result to the field report: a banner with the text's first line, then the rest.
void fldrpt_cogoResults(const wchar_t* text, CTextFile* report);
// The stop sound and a stop box with the non-empty texts on their own lines; 0 when all are empty.
int err_box(CString first, CString second, CString third);
void beep();
