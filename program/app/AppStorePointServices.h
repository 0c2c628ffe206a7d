#pragma once
// What the store and edit point dialog reaches of the program: the note dialog with the note kept
// for the following points while its keep switch is on, and the advanced point edit. The rest
// keeps the safe defaults.
#include "program/points/CStorePointServices.h"

class AppStorePointServices : public CStorePointServices {
public:
    CString GetRememberedNote() override { return keepNote_ ? note_ : CString(); }
    int EditNote(const CString& id, CString& note) override;
    int EditAdvanced(const CString& timeStamp, StoreAttributes& attributes) override;

private:
    CString note_;
    int keepNote_ = 0;
};
