#pragma once
// One automap entry: an element that owns the feature definition of one code. Its LandXML
// writer is the main program's derived automap class.
#include "shared-library/model/Object.h"

class FeatureControl;

class AutomapObject : public Object {
public:
    AutomapObject();
    // Copies share the definition; only the entry that was made with it deletes it.
    AutomapObject(const AutomapObject& other);
    AutomapObject& operator=(const AutomapObject& other);
    ~AutomapObject() override;

    FeatureControl* getFeature() const { return feature_; }
    // The entry owns the definition from then on.
    void setFeature(FeatureControl* feature) {
        feature_ = feature;
        ownsFeature_ = true;
    }
    // The definition's code; the definition must be set.
    CString getName() const;
    void setName(const CString& name) { name_ = name; }
    CString getText() const { return text_; }
    void setText(const CString& text) { text_ = text; }

private:
    FeatureControl* feature_ = nullptr;
    CString name_;
    CString text_;
    // Whether this entry deletes the definition: a copy shares it without owning it.
    bool ownsFeature_ = true;
};
