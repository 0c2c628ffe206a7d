#pragma once
// The set-ups of a survey, in the order they were occupied.
#include "program/projectmodel/CInstrumentSetup.h"
#include "program/projectmodel/OwnedVector.h"

class CInstrumentSetupCollection : public OwnedVector<CInstrumentSetup> {};
