#pragma once
// The engine's function interface over the same tables as the classes.
#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Field4.h"

using CODE4 = Code4;

DATA4* code4data(CODE4* session, const char* alias);
int code4initUndo(CODE4* session);

DATA4* d4open(CODE4* session, const char* name);
DATA4* d4create(CODE4* session, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags);
int d4close(DATA4* data);
int d4flush(DATA4* data);
int d4pack(DATA4* data);
int d4top(DATA4* data);
int d4bottom(DATA4* data);
int d4skip(DATA4* data, long n);
int d4go(DATA4* data, long recno);
int d4goLow(DATA4* data, long recno, short goForWrite);
int d4seek(DATA4* data, const char* key);
int d4appendStart(DATA4* data, int useMemoEntries);
int d4append(DATA4* data);
int d4blank(DATA4* data);
int d4delete(DATA4* data);
int d4recall(DATA4* data);
int d4deleted(DATA4* data);
int d4eof(DATA4* data);
int d4bof(DATA4* data);
long d4recNo(DATA4* data);
long d4recCount(DATA4* data);
long dfile4recCount(DATA4* data);
short d4numFields(DATA4* data);
const char* d4fileName(DATA4* data);
const char* d4alias(DATA4* data);
void d4aliasSet(DATA4* data, const char* alias);
FIELD4* d4field(DATA4* data, const char* name);
FIELD4* d4fieldJ(DATA4* data, short number);

int f4type(FIELD4* field);
unsigned long f4len(FIELD4* field);
int f4decimals(FIELD4* field);
const char* f4name(FIELD4* field);
char* f4ptr(FIELD4* field);
const char* f4str(FIELD4* field);
int f4int(FIELD4* field);
long f4long(FIELD4* field);
double f4double(FIELD4* field);
int f4true(FIELD4* field);
int f4assign(FIELD4* field, const char* text);
int f4assignLong(FIELD4* field, long value);
int f4assignDouble(FIELD4* field, double value);
