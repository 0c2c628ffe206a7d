#pragma once
// One target a total station measures to: a prism, a reflective tape or foil, or a surface
// measured reflectorless, with the target family it was made for, its height, prism constant and
// the EDM mode it is measured with.
//
// Units: the height in metres; the prism constant and aperture in millimetres. The built-in rows
// of families 1 to 6 hold the absolute constant plus 34.4.
#include "platform/framework/CString.h"

class CProgressWnd;

class CTarget {
public:
    // Types.
    static constexpr int kPrism = 0;
    static constexpr int kReflectorless = 1;
    static constexpr int kTape = 2;
    // The shape kind of a target the user defined.
    static constexpr int kUserIcon = 4;
    static constexpr int kNoEdmMode = -1;
    // What the constants of families 1 to 6 hold above the absolute constant, millimetres.
    static constexpr double kConstantOffset = 34.4;

    CTarget() = default;
    CTarget(const CString& name, int type, int icon, int define, double prismConstant, double prismAperture,
            int manufacturer);
    CTarget(const CTarget&) = default;
    CTarget& operator=(const CTarget&) = default;
    virtual ~CTarget() = default;

    // All nine fields; the name compared with case.
    bool operator==(const CTarget&) const = default;

    // 1 with the trimmed name stored; 0 with the reason in errorText (which may be null): an empty
    // name, one longer than maxLength (when above 0), a forbidden or control character, or with
    // checkDuplicates 1 a name the program's collection holds already.
    int SetName(const CString& name, CString* errorText, int checkDuplicates, int maxLength);
    const CString& GetName() const { return name_; }
    // 1 when the value lies in the field's range; else 0 and the field stays.
    int SetType(int type);
    int SetIcon(int icon);
    int SetManufacturer(int manufacturer);
    int GetType() const { return type_; }
    int GetIcon() const { return icon_; }
    int GetManufacturer() const { return manufacturer_; }
    double GetHeight() const { return height_; }
    void SetHeight(double metres) { height_ = metres; }
    int GetDefine() const { return define_; }
    void SetDefine(int define) { define_ = define; }
    double GetPrismConstant() const { return prismConstant_; }
    void SetPrismConstant(double mm) { prismConstant_ = mm; }
    double GetPrismAperture() const { return prismAperture_; }
    void SetPrismAperture(double mm) { prismAperture_ = mm; }
    double GetAbsoluteConstant() const { return prismConstant_ - kConstantOffset; }
    void SetAbsoluteConstant(double mm) { prismConstant_ = mm + kConstantOffset; }

    int GetEdmMode() const { return edmMode_; }
    // Stores the mode and makes it the driver's current EDM mode, switching the instrument with
    // send 1 when the mode changed.
    void SetEdmMode(int mode, int send, CProgressWnd* progress);
    // The first of the current model's EDM modes that fits the type; the number of modes when
    // none does.
    int FindEdmModeForType() const;
    // Keeps a mode of the model that agrees with the type; else finds one and makes it the
    // driver's (without sending). 1.
    int EnsureEdmMode();

    bool IsPrism() const { return type_ == kPrism; }
    // Built-in targets cannot be edited or deleted.
    bool IsBuiltIn() const;

    // The reflector code sent with a user prism: prism 1, tape 2, reflectorless 0.
    static int GetReflectorType(int type);
    static CString GetTypeText(int type);
    static CString GetIconText(int icon);

private:
    int manufacturer_ = 0;
    CString name_;
    int type_ = kPrism;
    double height_ = 0.0;
    int edmMode_ = kNoEdmMode;
    int icon_ = kUserIcon;
    int define_ = 9;
    double prismConstant_ = 0.0;
    double prismAperture_ = 0.0;
};
