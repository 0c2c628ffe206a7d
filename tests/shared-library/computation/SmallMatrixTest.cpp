/*
 * Checks products, inverses and allocation of small matrices that carry no sizes of their own:
 * each call is told the rows and columns, and answers with a code. Inversion works in place.
 */
#include "shared-library/computation/SmallMatrix.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Matrix {
    // Values are given row by row: with two columns, the value at index 3 goes to row 1, column 1.
    // The matrix is cleared first, so those left out are zero.
    Matrix(unsigned r, unsigned c, std::initializer_list<double> values = {})
        : rows(r), cols(c), m(dalloc2d(r, c)) {
        dclear2d(m, r, c);
        unsigned i = 0;
        for (double v : values)
            m[i / c][i % c] = v, ++i;
    }
    ~Matrix() { dfree2d(m); }
    unsigned rows, cols;
    dmatrix m;
};

} // namespace

TEST(SmallMatrixTest, InvertsSymmetricPositiveDefiniteFromTheLowerTriangle) {
    // The upper corner is 2 and then a wrong 99, with the same result, so only the lower triangle
    // is read and both are filled. The determinant is 4*3 - 2*2 = 8, which gives 3/8, -2/8 and
    // 4/8.
    for (double upper : {2.0, 99.0}) {
        Matrix a(2, 2, {4, upper, 2, 3});
        ASSERT_EQ(dinvert2d(a.m, 2), 0);
        EXPECT_DOUBLE_EQ(a.m[0][0], 0.375);
        EXPECT_DOUBLE_EQ(a.m[0][1], -0.25);
        EXPECT_DOUBLE_EQ(a.m[1][0], -0.25);
        EXPECT_DOUBLE_EQ(a.m[1][1], 0.5);
    }
}

TEST(SmallMatrixTest, InverseOfThreeByThreeTimesOriginalIsIdentity) {
    Matrix a(3, 3, {6, 2, 1, 2, 5, 2, 1, 2, 4});
    // A second copy is needed because inverting overwrites its argument.
    Matrix inv(3, 3, {6, 2, 1, 2, 5, 2, 1, 2, 4});
    ASSERT_EQ(dinvert2d(inv.m, 3), 0);
    Matrix product(3, 3);
    ASSERT_EQ(dmult2d(a.m, 3, 3, inv.m, 3, 3, product.m, 0), MATRIX_OK);
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            EXPECT_NEAR(product.m[i][j], i == j ? 1.0 : 0.0, 1e-12);
}

TEST(SmallMatrixTest, InvertRefusesMatricesThatAreNotPositiveDefinite) {
    struct Case {
        std::initializer_list<double> rows;
        int code;
    };
    // The codes tell a diagonal that is negative (20) or zero (21) as given from one that becomes
    // so during elimination: 1 - 2*2 = -3 gives 22, and 1 - 1*1 = 0 gives 23.
    for (const auto& c :
         {Case{{1, 0, 0, -1}, 20}, Case{{1, 0, 0, 0}, 21}, Case{{1, 2, 2, 1}, 22}, Case{{1, 1, 1, 1}, 23}}) {
        Matrix a(2, 2, c.rows);
        EXPECT_EQ(dinvert2d(a.m, 2), c.code);
    }
    Matrix a(1, 1, {1});
    EXPECT_EQ(dinvert2d(a.m, 0), 10);
}

TEST(SmallMatrixTest, ProductsInEachModeAndSizeMismatchReported) {
    Matrix a(3, 2, {1, 2, 3, 4, 5, 6});
    Matrix b(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    Matrix at(2, 3);
    // Mode 1 transposes the left matrix. The right one is the identity, so the result is a turned
    // on its side.
    ASSERT_EQ(dmult2d(a.m, 3, 2, b.m, 3, 3, at.m, 1), MATRIX_OK);
    EXPECT_EQ(at.m[0][1], 3);
    EXPECT_EQ(at.m[1][2], 6);

    Matrix c(2, 3, {1, 2, 3, 4, 5, 6});
    Matrix d(2, 2);
    // Mode 2 transposes the right matrix, giving products of rows: 1+4+9 = 14 and 4+10+18 = 32. In
    // mode 0 the same sizes do not fit, 3 columns against 2 rows.
    ASSERT_EQ(dmult2d(c.m, 2, 3, c.m, 2, 3, d.m, 2), MATRIX_OK);
    EXPECT_EQ(d.m[0][0], 14);
    EXPECT_EQ(d.m[0][1], 32);
    EXPECT_EQ(dmult2d(c.m, 2, 3, c.m, 2, 3, d.m, 0), MATRIX_INCOMPATIBLE);

    double v[2] = {1, 1}, out[3];
    ASSERT_EQ(dmult2d1d(a.m, 3, 2, v, 2, out), MATRIX_OK);
    EXPECT_EQ(out[2], 11);
    EXPECT_EQ(dmult2d1d(a.m, 3, 2, v, 3, out), MATRIX_INCOMPATIBLE);
}

TEST(SmallMatrixTest, BadSizesGiveNoAllocation) {
    EXPECT_EQ(dalloc2d(0, 3), nullptr);
    EXPECT_EQ(dalloc1d(0), nullptr);
    dvector v = dalloc1d(4);
    EXPECT_EQ(dclear1d(v, 4), v);
    EXPECT_EQ(v[3], 0);
    dfree1d(v);
}
