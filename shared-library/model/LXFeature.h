/*
 * Keeps code and source as a text and a flag each; the flag decides whether toXml writes the
 * attribute. Setting raises the flag even for an empty text, and resetting lowers it but leaves
 * the text in place.
 */
#pragma once
// The LandXML Feature element with its code and source texts.
#include "shared-library/model/Object.h"

class LXFeature : public Object {
public:
    explicit LXFeature(Object* parent = nullptr) : Object(parent) {}
    // The base is built without a parent, then the defaulted assignment copies the Object part,
    // both texts and both flags.
    LXFeature(const LXFeature& other) : Object(nullptr) { *this = other; }
    LXFeature& operator=(const LXFeature& other) = default;
    // Texts compare case-sensitively, whatever their flags.
    bool operator==(const LXFeature& other) const;

    void toXml(FStream& stream) const override;

    virtual CString getCode() const { return code_; }
    virtual void setCode(CString code) {
        code_ = std::move(code);
        hasCode_ = true;
    }
    virtual bool hasValue_Code() const { return hasCode_; }
    virtual void resetValue_Code() { hasCode_ = false; }
    virtual CString getSource() const { return source_; }
    virtual void setSource(CString source) {
        source_ = std::move(source);
        hasSource_ = true;
    }
    virtual bool hasValue_Source() const { return hasSource_; }
    virtual void resetValue_Source() { hasSource_ = false; }

private:
    CString code_;
    bool hasCode_ = false;
    CString source_;
    bool hasSource_ = false;
};
