#pragma once
// The computation point: coordinates, texts and the project point it was read from.
#include "platform/framework/CString.h"
#include "shared-library/computation/Tolerance.h"

class CgPoint;

class Pnt {
public:
    Pnt();
    Pnt(double e, double n, double z);
    Pnt(const Pnt&) = default;
    Pnt& operator=(const Pnt&) = default;
    ~Pnt() = default;

    void InitPnt();
    void SetCoords(double e, double n, double z);
    int CompareCoords(const Pnt& other, double tolerance) const;
    int CompareCoords(double e, double n, double z, double tolerance) const;
    int operator==(const Pnt& other) const;
    int IsDefined() const;
    int Is2d() const;

    // Each setter stores the whole text; a text over its length gives 0 and a message.
    int SetDesc(const CString& text, CString* message);
    int SetNote(const CString& text, CString* message);
    int SetIdTxt(const CString& text, CString* message);
    CString GetDesc() const { return desc; }
    CString GetNote() const { return note; }
    CString GetIdTxt() const { return idTxt; }

    CgPoint* cgPoint = nullptr; // borrowed, never deleted here
    double east = UNDEFINED_VALUE;
    double north = UNDEFINED_VALUE;
    double elev = UNDEFINED_VALUE;
    int flag = 0;
    CString desc;
    CString note;
    CString idTxt;
};
