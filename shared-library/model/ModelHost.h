#pragma once
// What the design model needs of the running application: the length unit of the open project
// and user-interface texts by number. The application base installs its own host; until then
// the default answers as if no application were running.
#include "platform/framework/CString.h"

class ModelHost {
public:
    enum class LengthUnit { Unknown, Metric, NotMetric };

    virtual ~ModelHost() = default;
    // The open project's length unit; Unknown without an application or survey utility.
    virtual LengthUnit ProjectLengthUnit() const { return LengthUnit::Unknown; }
    // The user-interface text of that number; empty when there is none.
    virtual CString LoadText(unsigned id) const { return CString(); }

    // The installed host, or the do-nothing default. Install(nullptr) restores the default.
    static const ModelHost& Current();
    static void Install(const ModelHost* host);
};
