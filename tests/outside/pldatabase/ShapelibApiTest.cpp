// shapelib's table, filled by the library the first time a table opens, is one for the whole
// process: a program asking for it through the template itself gets the library's own, however
// the library binds its own symbols.
#include "outside/pldatabase/ShapelibApi.h"
#include "platform/system/LateLibrary.h"

#include <gtest/gtest.h>

namespace {

ShapelibApi neverBound(pl::sys::LateLibrary&, bool& complete) {
    complete = false;
    return {};
}

} // namespace

TEST(ShapelibApi, TheProgramAndTheLibraryShareOneTable) {
    const ShapelibApi* library = Shapelib();
    ASSERT_NE(library, nullptr) << "shapelib is installed where the build found it";
    EXPECT_NE(library->OpenLL, nullptr);
    EXPECT_NE(library->ShapeWriteObject, nullptr);
    EXPECT_EQ(pl::sys::LateTable<ShapelibApi>("libpl-no-such-library.so.1", neverBound), library);
}
