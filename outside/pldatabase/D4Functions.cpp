#include "outside/pldatabase/D4Functions.h"

#include "outside/pldatabase/Table4.h"

namespace {

Data4 table(DATA4* d) {
    return Data4(d);
}

} // namespace

DATA4* code4data(CODE4* session, const char* alias) {
    return session ? session->data(alias).dat() : nullptr;
}

int code4initUndo(CODE4* session) {
    return session ? session->initUndo() : e4parm;
}

DATA4* d4open(CODE4* session, const char* name) {
    if (!session) return nullptr;
    Data4 d;
    return d.open(*session, name) == r4success ? d.dat() : nullptr;
}

DATA4* d4create(CODE4* session, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags) {
    if (!session) return nullptr;
    Data4 d;
    return d.create(*session, name, fields, tags) == r4success ? d.dat() : nullptr;
}

int d4close(DATA4* data) {
    Data4 d = table(data);
    return d.close();
}

int d4flush(DATA4* data) {
    return table(data).flush();
}

int d4pack(DATA4* data) {
    return table(data).pack();
}

int d4top(DATA4* data) {
    return table(data).top();
}

int d4bottom(DATA4* data) {
    return table(data).bottom();
}

int d4skip(DATA4* data, long n) {
    return table(data).skip(n);
}

int d4go(DATA4* data, long recno) {
    return table(data).go(recno);
}

int d4goLow(DATA4* data, long recno, short) {
    return table(data).go(recno);
}

int d4seek(DATA4* data, const char* key) {
    return table(data).seek(key);
}

int d4appendStart(DATA4* data, int useMemoEntries) {
    return table(data).appendStart(useMemoEntries);
}

int d4append(DATA4* data) {
    return table(data).append();
}

int d4blank(DATA4* data) {
    return table(data).blank();
}

int d4delete(DATA4* data) {
    return table(data).deleteRec();
}

int d4recall(DATA4* data) {
    return table(data).recall();
}

int d4deleted(DATA4* data) {
    return table(data).deleted();
}

int d4eof(DATA4* data) {
    return table(data).eof();
}

int d4bof(DATA4* data) {
    return table(data).bof();
}

long d4recNo(DATA4* data) {
    return table(data).recNo();
}

long d4recCount(DATA4* data) {
    return table(data).recCount();
}

long dfile4recCount(DATA4* data) {
    return d4recCount(data);
}

short d4numFields(DATA4* data) {
    return table(data).numFields();
}

const char* d4fileName(DATA4* data) {
    return table(data).fileName();
}

const char* d4alias(DATA4* data) {
    return table(data).alias();
}

void d4aliasSet(DATA4* data, const char* alias) {
    table(data).alias(alias);
}

FIELD4* d4field(DATA4* data, const char* name) {
    Data4 d = table(data);
    Field4 f;
    return f.init(d, name) == r4success ? f.fld() : nullptr;
}

FIELD4* d4fieldJ(DATA4* data, short number) {
    Data4 d = table(data);
    Field4 f;
    return f.init(d, int(number)) == r4success ? f.fld() : nullptr;
}

int f4type(FIELD4* field) {
    return Field4(field).type();
}

unsigned long f4len(FIELD4* field) {
    return Field4(field).len();
}

int f4decimals(FIELD4* field) {
    return Field4(field).decimals();
}

const char* f4name(FIELD4* field) {
    return field ? field->def.name.c_str() : "";
}

char* f4ptr(FIELD4* field) {
    return Field4(field).ptr();
}

const char* f4str(FIELD4* field) {
    return field ? Field4(field).str() : "";
}

int f4int(FIELD4* field) {
    return Field4(field).getInt();
}

long f4long(FIELD4* field) {
    return Field4(field).getLong();
}

double f4double(FIELD4* field) {
    return Field4(field).getDouble();
}

int f4true(FIELD4* field) {
    return Field4(field).isTrue();
}

int f4assign(FIELD4* field, const char* text) {
    return Field4(field).assign(text);
}

int f4assignLong(FIELD4* field, long value) {
    return Field4(field).assignLong(value);
}

int f4assignDouble(FIELD4* field, double value) {
    return Field4(field).assignDouble(value);
}
