#pragma once
// The scans of one set-up, in order of measurement.
#include "program/projectmodel/CHexScan.h"
#include "program/projectmodel/OwnedVector.h"

class CHexScanCollection : public OwnedVector<CHexScan> {};
