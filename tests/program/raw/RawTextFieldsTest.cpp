// A record's text fields in one block against a table of the last values, through copies, moves
// and values read out of the block itself while it grows, shrinks and moves.
#include "program/raw/RawTextFields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kFields = 12;

void expectFields(const RawTextFields& fields, const std::vector<std::wstring>& model, int step) {
    for (unsigned f = 0; f < kFields; ++f) {
        ASSERT_EQ(std::wstring(fields.View(f)), model[f]) << step << " " << f;
        ASSERT_EQ(fields.Has(f), !model[f].empty()) << step << " " << f;
    }
}

TEST(RawTextFieldsTest, CopiesMovesAndValuesOfItsOwnKeepTheLastValues) {
    std::mt19937 random(23);
    RawTextFields fields;
    std::vector<std::wstring> model(kFields);
    RawTextFields copy;
    std::vector<std::wstring> copied(kFields);
    for (int step = 0; step < 4000; ++step) {
        const unsigned field = random() % kFields;
        switch (random() % 6) {
        case 0: {
            // Another field's value, which lies in the block that the set may move or shift.
            const unsigned from = random() % kFields;
            model[field] = model[from];
            fields.Set(field, fields.View(from));
            break;
        }
        case 1:
            copy = fields;
            copied = model;
            break;
        case 2: {
            RawTextFields moved(std::move(fields));
            EXPECT_TRUE(fields.Empty());
            fields = std::move(moved);
            break;
        }
        default: {
            const std::wstring value(random() % 3 == 0 ? 0 : random() % 40, wchar_t(L'a' + step % 26));
            model[field] = value;
            fields.Set(field, value);
        }
        }
        expectFields(fields, model, step);
        if (step % 100 == 0) expectFields(copy, copied, step);
    }
    const RawTextFields constructed(fields);
    expectFields(constructed, model, -1);
}

} // namespace
