#pragma once
// What becomes of an import's points whose ids the project holds already: the user is asked once,
// at the first such point, whether to overwrite them or skip them for the rest of the file, or to
// end the import there; the answer holds until the file is done.
#include "platform/framework/CString.h"

class CImportPoints;
class Pnt;

class ImportInUse {
public:
    enum class Outcome {
        Stored,  // stored, over the project's point when the user chose to overwrite
        Skipped, // its id is in use and the user chose to skip such points
        End,     // its id is in use and the user chose to end the import
        Failed,  // not stored for another reason
    };

    // Stores the point of the line through points with the role and DTM attribute codes; with
    // overwrite a point in use is overwritten without a question. title: of the question.
    Outcome Store(CImportPoints& points, Pnt& pnt, int overwrite, int role, int dtm, int lineNumber,
                  const CString& title);

private:
    enum class Choice { Ask, Overwrite, Skip };
    // The user's choice for the file, asked when there is none yet; Ask when the import ends.
    Choice choice(int lineNumber, const CString& title);

    Choice choice_ = Choice::Ask;
};
