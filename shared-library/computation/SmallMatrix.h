#pragma once
// Dense matrices and vectors of doubles for the small least-squares adjustments. A matrix is an
// array of row pointers into one block, row after row. Bad sizes and failed allocations are
// reported to the caller (null or a code) instead of ending the process.

using dmatrix = double**;
using dvector = double*;

dmatrix dalloc2d(unsigned rows, unsigned columns);
void dfree2d(dmatrix m);
void dclear2d(dmatrix m, unsigned rows, unsigned columns);

enum MatrixResult { MATRIX_OK = 0, MATRIX_BAD_SIZE = 5, MATRIX_INCOMPATIBLE = 10 };

// mode 1: C = A'B, mode 2: C = AB', other: C = AB. C must be distinct from A and B.
int dmult2d(dmatrix a, unsigned rowsA, unsigned colsA, dmatrix b, unsigned rowsB, unsigned colsB, dmatrix c,
            unsigned mode);
int dmult2d1d(dmatrix a, unsigned rowsA, unsigned colsA, const double* v, unsigned n, dvector out);

// Inverts a symmetric positive-definite matrix in place from its lower triangle: 0 on success;
// 10 for n = 0; 20/21 for a negative/zero diagonal; 22/23 when the factor fails.
int dinvert2d(dmatrix a, unsigned n);

dvector dalloc1d(unsigned n);
dvector dclear1d(dvector v, unsigned n);
void dfree1d(dvector v);

// Writes the message and code to the standard error stream and returns the code.
int materror(const char* message, int code);
