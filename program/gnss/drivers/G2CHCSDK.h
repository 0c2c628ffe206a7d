#pragma once
// The receivers of the make that this version drives through no command protocol: every
// operation keeps the base's default.
#include "program/gnss/framework/G2Base.h"

class G2CHCSDK : public G2Base {
public:
    using G2Base::G2Base;
};
