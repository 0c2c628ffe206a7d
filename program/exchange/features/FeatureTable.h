#pragma once
// The GIS attribute tables a project's feature-code file defines: each table with its attributes,
// and each attribute with its definition and the current value of the one point or figure being
// edited.
#include "outside/pldatabase/Data4.h"
#include "platform/framework/CString.h"

#include <memory>
#include <optional>
#include <vector>

struct AttribNumber {
    double m_min = 0;
    double m_max = 0;
    int m_precision = 0; // decimal places
    double m_default = 0;
    double m_value = 0;
};

struct AttribText {
    int m_maxLength = 0; // characters
    CString m_default;
    CString m_value;
};

struct AttribListItem {
    CString m_text;
    int m_default = 0;  // 1 for the default entry
    int m_selected = 0; // 1 for the entry that is the current value
};

struct AttribFlag {
    int m_default = 0; // 1 yes, 0 no
    int m_value = 0;
};

struct FeatureAttrib {
    enum Kind { kNumber = 0, kText = 1, kList = 2, kYesNo = 3 };
    enum Mode { kFree = 0, kRequired = 1, kFixed = 2 };

    CString m_name;      // shown to the user
    CString m_fieldName; // the field of the attribute table
    int m_kind = kNumber;
    int m_mode = kFree;
    std::optional<AttribNumber> m_number;
    std::optional<AttribText> m_text;
    std::optional<std::vector<AttribListItem>> m_list;
    std::optional<AttribFlag> m_flag;
};

struct FeatureTable {
    static constexpr unsigned char kPoint = 11;
    static constexpr unsigned char kLine = 13;
    static constexpr unsigned char kPolygon = 15;

    // Every attribute's current value becomes its default.
    void ResetDefaults();

    CString m_name; // matched against a point's description or a figure's code
    CString m_file; // the table's file name without folder and extension
    unsigned char m_shapeType = kPoint;
    std::unique_ptr<std::vector<FeatureAttrib>> m_attribs; // null for the export's own tables
    Data4 m_data;                                          // not valid while the table is closed
};
