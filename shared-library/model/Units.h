#pragma once
// One units record of a document: it holds the selected units element, an Imperial or a Metric,
// which decides whether the document is metric and how its lengths convert to metres.
#include "shared-library/model/Object.h"

class Units : public Object {
public:
    explicit Units(Object* parent = nullptr);
    Units(const Units& other);
    // Copies the Object part and a copy of the source's Imperial or Metric child.
    Units& operator=(const Units& other);
    // Equal Object parts and either no children or children with equal Object parts.
    bool operator==(const Units& other) const;
    ~Units() override;

    void toXml(FStream& stream) const override;
    // With a child: *decided 1 and whether the child is Metric. Without: *decided 0 and 0.
    int IsMetric(int* decided) const override;

    virtual Object* getSelectedUnits() const { return selected_; }
    // Deletes the child held before and keeps the new one (which may be null).
    virtual void setSelectedUnits(Object* units);
    // Metres per declared linear unit; 1.0 when none is declared.
    virtual double getLinearScale() const;
    // The short label of the declared linear unit ("ft", "m"), or empty.
    virtual CString getLinearText() const;
    // The unit's name from the user-interface texts, or empty.
    virtual CString getLinearLongDesc() const;

protected:
    void getLinearValues(double* scale, CString* text, CString* longDesc) const;

private:
    Object* selected_ = nullptr;
};
