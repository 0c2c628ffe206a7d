/*
 * Stores an imported point and settles what happens when its id is already in use. Store tries
 * first with the caller's overwrite flag and turns to choice only when the point is refused and
 * its id is found in the project. The answer stays in choice_, which nothing here sets back to
 * Ask, so one object serves one import.
 */
#include "program/exchange/common/ImportInUse.h"

#include "program/exchange/coords/CImportPoints.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr UINT kTextIdInUse = 41712;
constexpr UINT kTextOverwriteRest = 41713;
constexpr UINT kTextSkipRest = 41714;
constexpr UINT kTextEndImport = 41715;

} // namespace

ImportInUse::Choice ImportInUse::choice(int lineNumber, const CString& title) {
    if (choice_ != Choice::Ask) return choice_;
    CString text;
    text.Format(CLoadStr(kTextIdInUse).GetString(), lineNumber);
    switch (CProjectPromptServices::Current().AskThreeWay(
        title, text, CLoadStr(kTextOverwriteRest), CLoadStr(kTextSkipRest), CLoadStr(kTextEndImport))) {
    case CProjectPromptServices::kFirstChoice:
        return choice_ = Choice::Overwrite;
    case CProjectPromptServices::kThirdChoice:
        return choice_ = Choice::Skip;
    default:
        return Choice::Ask;
    }
}

ImportInUse::Outcome ImportInUse::Store(CImportPoints& points, Pnt& pnt, int overwrite, int role, int dtm,
                                        int lineNumber, const CString& title) {
    if (points.StorePoint(pnt, overwrite, role, dtm) == 1) return Outcome::Stored;
    // A refusal despite overwrite, or for an id the project lacks, has another cause, so no
    // question is asked.
    if (overwrite || !points.GetPoint(pnt.idTxt)) return Outcome::Failed;
    switch (choice(lineNumber, title)) {
    case Choice::Skip:
        return Outcome::Skipped;
    // Ask coming back from choice means that the user was asked and chose neither to overwrite nor
    // to skip.
    case Choice::Ask:
        return Outcome::End;
    case Choice::Overwrite:
        break;
    }
    // The second try forces the overwrite; if that is refused too, the point counts as failed.
    return points.StorePoint(pnt, 1, role, dtm) == 1 ? Outcome::Stored : Outcome::Failed;
}
