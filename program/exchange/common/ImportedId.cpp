#include "program/exchange/common/ImportedId.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CCgPointDB.h"

namespace {
constexpr UINT kTextIdNotHeldLine = 29573;
} // namespace

CString ImportedId::LineQuestion(int lineNumber, const CString& id) {
    const CString why = CCgPointDB::IdFaultText(CCgPointDB::CheckId(id));
    if (why.IsEmpty()) return CString();
    CString question;
    question.Format(CLoadStr(kTextIdNotHeldLine).GetString(), lineNumber, id.GetString(), why.GetString());
    return question;
}
