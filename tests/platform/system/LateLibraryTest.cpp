/*
 * Checks that function pointers are looked up in a shared library at run time and handed out as a
 * table only when complete. LateTable takes the library's name and a binder, which fills the table
 * through Bind and reports through complete.
 */
#include "platform/system/LateLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pl::sys::LateLibrary;

struct MathTable {
    decltype(&::cos) cos;
    decltype(&::sqrt) sqrt;
};

struct MissingTable {
    decltype(&::cos) cos;
    decltype(&::sqrt) absent;
};

MathTable bindMath(LateLibrary& library, bool& complete) {
    MathTable table{};
    // Starts true, so that a single failed Bind is enough to spoil the table.
    complete = true;
    library.Bind(table.cos, "cos", complete);
    library.Bind(table.sqrt, "sqrt", complete);
    return table;
}

MissingTable bindMissing(LateLibrary& library, bool& complete) {
    MissingTable table{};
    complete = true;
    library.Bind(table.cos, "cos", complete);
    // cos before it is found, so this table is half filled and LateTable must still return null.
    library.Bind(table.absent, "pl_no_such_function", complete);
    return table;
}

} // namespace

TEST(LateLibrary, ATableIsFilledOnceAndOnlyWhole) {
    const MathTable* math = pl::sys::LateTable<MathTable>("libm.so.6", bindMath);
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->cos(0.0), 1.0);
    EXPECT_EQ(math->sqrt(16.0), 4.0);
    EXPECT_EQ(pl::sys::LateTable<MathTable>("libm.so.6", bindMath), math) << "one table for the process";
    EXPECT_EQ(pl::sys::LateTable<MissingTable>("libm.so.6", bindMissing), nullptr)
        << "a table with a missing function is not given";
}

TEST(LateLibrary, AMissingLibraryGivesNoFunctions) {
    LateLibrary missing("libpl-no-such-library.so.1");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Find<double(double)>("cos"), nullptr);
}
