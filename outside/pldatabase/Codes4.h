#pragma once
// Result codes, settings and the create descriptions of the xBase engine.

// Results: 0 is success, positive values are conditions, negative values are errors.
constexpr int r4success = 0;
constexpr int r4found = 1;
constexpr int r4after = 2;
constexpr int r4eof = 3;
constexpr int r4bof = 4;
constexpr int r4entry = 5;
constexpr int r4unique = 20;
constexpr int r4truncated = 30; // a value was cut to fit its field
constexpr int r4noTag = 80;

constexpr int e4close = -10;
constexpr int e4create = -20;
constexpr int e4lock = -50; // another process has the table open for writing
constexpr int e4instance = -69;
constexpr int e4open = -60;
constexpr int e4read = -70;
constexpr int e4write = -80;
constexpr int e4data = -200;
constexpr int e4fieldName = -210;
constexpr int e4fieldType = -220;
constexpr int e4index = -310;
constexpr int e4tagName = -330;
constexpr int e4expr = -400;
constexpr int e4relate = -500;
constexpr int e4parm = -930;

// The table kinds the engine writes (Code4::compatibility).
constexpr int code4dbase3 = 0;
constexpr int code4foxpro30 = 30;

// One field of a table to create; a null name ends the list.
struct FIELD4INFO {
    const char* name;
    short type;
    unsigned short len;
    unsigned short dec;
    unsigned short nulls;
};

// One tag of an index to create; a null name ends the list. unique is 0 or r4unique,
// descending 0 or 1, filter null or empty for none.
struct TAG4INFO {
    const char* name;
    const char* expression;
    const char* filter;
    short unique;
    unsigned short descending;
};
