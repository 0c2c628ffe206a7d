#pragma once
// The process-wide INI settings store: one file at a time, its groups held in memory.
// Used from the user-interface thread only.
#include "platform/framework/CString.h"

#include <string>

int config_setIniFileName(const CString* name);
int config_openIniFile();
// ownerOnly: the file holds secrets and is written with mode 0600.
int config_openIniFileForWrite(bool ownerOnly = false);
int config_loadAllGroups();
int config_loadGroup(const wchar_t* group);
int config_loadGroupTest(const wchar_t* group);
// The groups the store holds, read from the file or set since.
int config_groupCount();
int config_ItemValid(const wchar_t* group, const wchar_t* item);
CString config_getItemValue(const wchar_t* group, const wchar_t* item);
// The value narrowed to 8-bit text (low byte of each character), at most 999 bytes.
std::string config_getItemCharValue(const wchar_t* group, const wchar_t* item);
int config_getItemIntValue(const wchar_t* group, const wchar_t* item, int* found);
long config_getItemLongValue(const wchar_t* group, const wchar_t* item);
double config_getItemDblValue(const wchar_t* group, const wchar_t* item);
// Copies at most n characters and a terminator at position n: the buffer holds n + 1.
int config_getItemStrValue(wchar_t* buffer, int n, const wchar_t* group, const wchar_t* item);
int config_getItemBoolValue(const wchar_t* group, const wchar_t* item);
void config_setItemValue(const wchar_t* group, const wchar_t* item, const wchar_t* value);
void config_setItemCharValue(const wchar_t* group, const wchar_t* item, const char* value);
void config_setItemLongValue(const wchar_t* group, const wchar_t* item, long value);
void config_setItemIntValue(const wchar_t* group, const wchar_t* item, int value);
void config_setItemBoolValue(const wchar_t* group, const wchar_t* item, int flag);
void config_setItemDblValue(const wchar_t* group, const wchar_t* item, double value);
int config_wrtGroupToIniFile(const wchar_t* group);
int config_wrtAllGroupsToIniFile();
// Closes the file; a file opened for writing replaces the old one now. 0 when a write failed.
int config_closeFile();
void config_freeAll();
