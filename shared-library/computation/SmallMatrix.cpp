/*
 * Allocates, multiplies and inverts small dense matrices of doubles held as row pointers into one
 * block. Sizes are not stored, so the caller passes the same rows and columns to each call that it
 * gave to the allocator. Failures come back as null or a code. The inverse runs three in-place
 * steps in a fixed order: factor the matrix into L L', invert L, then multiply the inverted factor
 * by its transpose.
 */
#include "shared-library/computation/SmallMatrix.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {
constexpr double kTiny = 1e-12;
}

int materror(const char* message, int code) {
    std::fprintf(stderr, "\n%s\nError: %d", message ? message : "", code);
    return code;
}

dmatrix dalloc2d(unsigned rows, unsigned columns) {
    if (rows == 0 || columns == 0) {
        materror("dalloc2d: invalid parameters", MATRIX_BAD_SIZE);
        return nullptr;
    }
    // A failed pointer array leaves block null as well, so one test covers both failures and
    // deleting a null array does nothing.
    auto* pointers = new (std::nothrow) double*[rows];
    auto* block = pointers ? new (std::nothrow) double[size_t(rows) * columns] : nullptr;
    if (!block) {
        delete[] pointers;
        materror("dalloc2d: memory allocation error", MATRIX_BAD_SIZE);
        return nullptr;
    }
    for (unsigned i = 0; i < rows; ++i)
        pointers[i] = block + size_t(i) * columns;
    return pointers;
}

void dfree2d(dmatrix m) {
    if (!m) return;
    // Row 0 must still point at the start of the block, so rows may not be exchanged by swapping
    // their pointers.
    delete[] m[0];
    delete[] m;
}

void dclear2d(dmatrix m, unsigned rows, unsigned columns) {
    if (!m) return;
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < columns; ++j)
            m[i][j] = 0;
}

int dmult2d(dmatrix a, unsigned rowsA, unsigned colsA, dmatrix b, unsigned rowsB, unsigned colsB, dmatrix c,
            unsigned mode) {
    // The dimension summed over must agree: with mode 1, a 3x2 A and a 3x1 B share 3 rows and give
    // a 2x1 C.
    bool fits = mode == 1 ? rowsA == rowsB : mode == 2 ? colsA == colsB : colsA == rowsB;
    if (!fits || !a || !b || !c) return materror("dmult2d: incompatible array sizes", MATRIX_INCOMPATIBLE);
    unsigned rows = mode == 1 ? colsA : rowsA;
    unsigned cols = mode == 2 ? rowsB : colsB;
    unsigned inner = mode == 1 ? rowsA : colsA;
    auto at = [&](unsigned i, unsigned k, unsigned j) {
        if (mode == 1) return a[k][i] * b[k][j];
        if (mode == 2) return a[i][k] * b[j][k];
        return a[i][k] * b[k][j];
    };
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) {
            double sum = 0;
            for (unsigned k = 0; k < inner; ++k)
                sum += at(i, k, j);
            c[i][j] = sum;
        }
    return MATRIX_OK;
}

int dmult2d1d(dmatrix a, unsigned rowsA, unsigned colsA, const double* v, unsigned n, dvector out) {
    if (colsA != n || !a || !v || !out)
        return materror("dmult2d1d: incompatible array sizes", MATRIX_INCOMPATIBLE);
    for (unsigned i = 0; i < rowsA; ++i) {
        double sum = 0;
        for (unsigned j = 0; j < n; ++j)
            sum += a[i][j] * v[j];
        out[i] = sum;
    }
    return MATRIX_OK;
}

namespace {

// Replaces the lower triangle by L, column by column, reading nothing above the diagonal. For 4,
// 2, 5 (lower triangle by rows) L is 2, 1, 2.
int choleskyFactor(dmatrix a, unsigned n) {
    for (unsigned j = 0; j < n; ++j) {
        double d = a[j][j];
        for (unsigned k = 0; k < j; ++k)
            d -= a[j][k] * a[j][k];
        if (d < 0) return 22;
        d = std::sqrt(d);
        if (std::fabs(d) < kTiny) return 23;
        a[j][j] = d;
        for (unsigned k = j + 1; k < n; ++k) {
            double s = a[k][j];
            for (unsigned l = 0; l < j; ++l)
                s -= a[k][l] * a[j][l];
            a[k][j] = s / d;
        }
    }
    return 0;
}

void invertFactor(dmatrix a, unsigned n) {
    for (unsigned j = 0; j < n; ++j) {
        a[j][j] = 1 / a[j][j];
        for (unsigned k = j + 1; k < n; ++k) {
            // Row k still holds the original factor right of column j, as those columns are
            // inverted later. In the example this is -1 * 0.5 / 2 = -0.25.
            double s = -a[k][j] * a[j][j] / a[k][k];
            for (unsigned l = j + 1; l < k; ++l)
                s -= a[k][l] * a[l][j] / a[k][k];
            a[k][j] = s;
        }
    }
}

void multiplyInverseFactor(dmatrix a, unsigned n) {
    for (unsigned j = 0; j < n; ++j)
        for (unsigned k = j; k < n; ++k) {
            // Ascending j and k overwrite an element after its last use. The example ends with
            // 0.3125, -0.125, 0.25, the inverse of the matrix 4, 2, 2, 5.
            double s = a[k][j] * a[k][k];
            for (unsigned l = k + 1; l < n; ++l)
                s += a[l][k] * a[l][j];
            a[k][j] = s;
        }
}

} // namespace

int dinvert2d(dmatrix a, unsigned n) {
    if (n == 0 || !a) return 10;
    for (unsigned i = 0; i < n; ++i) {
        if (a[i][i] < 0) return 20;
        if (std::fabs(a[i][i]) < kTiny) return 21;
    }
    // Codes 10, 20 and 21 leave the matrix unchanged; from here on a failure leaves the lower
    // triangle partly overwritten.
    if (int r = choleskyFactor(a, n)) return r;
    invertFactor(a, n);
    multiplyInverseFactor(a, n);
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = i + 1; j < n; ++j)
            a[i][j] = a[j][i];
    return 0;
}

dvector dalloc1d(unsigned n) {
    if (n == 0) {
        materror("dalloc1d: invalid parameters", MATRIX_BAD_SIZE);
        return nullptr;
    }
    auto* v = new (std::nothrow) double[n];
    if (!v) materror("dalloc1d: memory allocation error", MATRIX_BAD_SIZE);
    return v;
}

dvector dclear1d(dvector v, unsigned n) {
    for (unsigned i = 0; v && i < n; ++i)
        v[i] = 0;
    return v;
}

void dfree1d(dvector v) {
    delete[] v;
}
