/*
 * Lets a test run an import without a project and then look at what it did. The fixture installs
 * the prompt and the id receiver as services after the base set-up and takes them out again before
 * the base tear-down, while the test itself passes the point store to the import. What was stored,
 * asked and handed on is then read from plain members.
 */
#pragma once
// A point store that keeps what the imports store, a prompt that records and answers questions,
// and the next point id they hand on.
#include "ExchangeTestSupport.h"

#include "program/exchange/coords/CImportPoints.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/computation/Pnt.h"

#include <map>

class StoredImports : public CImportPoints {
public:
    // An id already stored is refused with 0 and leaves no trace unless overwrite is set. An
    // overwrite replaces the point but still adds to order and roles, so these two follow the
    // successful calls, not the distinct ids.
    int StorePoint(Pnt& pnt, int overwrite, int role, int) override {
        const std::string id = pnt.GetIdTxt().narrow();
        if (!overwrite && stored.count(id)) return 0;
        stored[id] = pnt;
        roles.push_back(role);
        order.push_back(id);
        auto point = std::make_unique<CgPoint>();
        point->setName(pnt.GetIdTxt());
        points[id] = std::move(point);
        return 1;
    }
    // The start when free, else the start with "+" appended.
    CString GetNextFreeId(const CString& start) const override {
        return stored.count(start.narrow()) ? start + L"+" : start;
    }
    // The store keeps ownership: the pointer ends when the id is overwritten or the store is
    // replaced by a fresh one.
    CgPoint* GetPoint(const CString& id) const override {
        const auto found = points.find(id.narrow());
        return found == points.end() ? nullptr : found->second.get();
    }
    std::map<std::string, std::unique_ptr<CgPoint>> points;
    std::map<std::string, Pnt> stored;
    std::vector<int> roles;
    std::vector<std::string> order;
};

class Questions : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString& message) override { shown.push_back(message.narrow()); }
    int AskYesNo(const CString&, const CString& message) override {
        asked.push_back(message.narrow());
        return answer;
    }
    int AskThreeWay(const CString&, const CString& message, const CString&, const CString&,
                    const CString&) override {
        choices.push_back(message.narrow());
        return choice;
    }
    std::vector<std::string> shown, asked, choices;
    int answer = 1;
    int choice = CProjectPromptServices::kThirdChoice;
};

class NextIds : public CPointIdServices {
public:
    void SetNextPointId(const CString& id) override { next = id.narrow(); }
    // Still "untouched" after an import means that no id was handed on.
    std::string next = "untouched";
};

class ImportTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        CProjectPromptServices::Install(&questions);
        CPointIdServices::Install(&ids);
    }
    void TearDown() override {
        CPointIdServices::Install(nullptr);
        CProjectPromptServices::Install(nullptr);
        ExchangeTest::TearDown();
    }
    StoredImports imports;
    Questions questions;
    NextIds ids;
};
