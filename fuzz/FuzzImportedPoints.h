#pragma once
// What the point imports' fuzz targets store into: a map by id that refuses an id it holds unless
// told to overwrite, and prompts that pass over every bad line, so that the whole file is read.
#include "program/exchange/coords/CImportPoints.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <map>
#include <string>

class FuzzImportedPoints : public CImportPoints {
public:
    int StorePoint(Pnt& pnt, int overwrite, int, int) override {
        const std::wstring id = pnt.GetIdTxt().str();
        if (!overwrite && stored.count(id)) return 0;
        stored[id] = pnt;
        return 1;
    }
    CgPoint* GetPoint(const CString&) const override { return nullptr; }
    CString GetNextFreeId(const CString& start) const override {
        return stored.count(start.str()) ? start + L"+" : start;
    }
    std::map<std::wstring, Pnt> stored;
};

class FuzzGoOnPrompts : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString&) override {}
    int AskYesNo(const CString&, const CString&) override { return 1; }
};
