#pragma once
// One parameter of a coordinate-system definition with its caption and value kind, shown as text
// and typed back. Kinds: 0 radian angle, 1 length, 2 scale factor, 3 radian longitude, 4 radian
// latitude, 5 whole number or choice (the label's options follow the caption, each after "|"),
// 6 flattening (shown and typed as its inverse), 7 rotation in arc seconds, 8 latitude,
// 9 longitude, 10 azimuth (the last three in decimal degrees). An equatorial or polar radius
// field linked to the flattening field keeps it computed from the two radii.
#include "platform/framework/CString.h"

class COptionTreeItem;

class CGeocsField {
public:
    static constexpr int kFlatteningCode = 206;
    static constexpr int kEquatorialRole = 1;
    static constexpr int kPolarRole = 2;

    CGeocsField() = default;
    virtual ~CGeocsField() = default;

    void SetDefinition(int code, const CString& label, int kind);
    void SetValue(double value);
    void SetLink(int axisRole, CGeocsField* dependent);
    void SetTreeItem(COptionTreeItem* item) { m_item = item; }

    int GetCode() const { return m_code; }
    int GetKind() const { return m_kind; }
    double GetValue() const { return m_value; }
    int HasValue() const { return m_hasValue; }
    COptionTreeItem* GetTreeItem() const { return m_item; }
    // The caption: the label up to its first "|".
    CString GetLabel() const;
    // The label as given, a choice's options included.
    const CString& GetFullLabel() const { return m_label; }

    CString GetValueText() const;
    // 1 when the text was taken; 0 for a text that is not a value of the kind (error says why)
    // or a kind above 10. An empty text leaves the field without a value.
    int SetValueText(const CString& text, CString* error = nullptr);
    // On the flattening field: a new equatorial (role 1) or polar (role 2) radius.
    void UpdateFlattening(int axisRole, double radius);

private:
    CString choiceText() const;
    bool parse(const CString& text, double& value, CString* error) const;
    void clearValue();

    COptionTreeItem* m_item = nullptr;
    int m_code = 0;
    double m_value = 0.0;
    CString m_label;
    int m_kind = 0;
    int m_hasValue = 0;
    int m_axisRole = 0;
    CGeocsField* m_dependent = nullptr;
    double m_equatorialRadius = 0.0;
    double m_polarRadius = 0.0;
    int m_hasEquatorialRadius = 0;
    int m_hasPolarRadius = 0;
};
