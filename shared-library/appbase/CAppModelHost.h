#pragma once
// The design model's view of the running application: the open project's length unit from the
// survey utility and texts from the current resource library over English.
#include "shared-library/model/ModelHost.h"

class CAppModelHost : public ModelHost {
public:
    LengthUnit ProjectLengthUnit() const override;
    CString LoadText(unsigned id) const override;
};
