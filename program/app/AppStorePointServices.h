#pragma once
// What the store and edit point dialog reaches of the program: the note dialog and the note kept
// for the following points while its keep switch is on. The rest keeps the safe defaults.
#include "program/points/CStorePointServices.h"

class AppStorePointServices : public CStorePointServices {
public:
    CString GetRememberedNote() override { return keepNote_ ? note_ : CString(); }
    int EditNote(const CString& id, CString& note) override;

private:
    CString note_;
    int keepNote_ = 0;
};
