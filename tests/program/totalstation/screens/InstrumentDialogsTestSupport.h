#pragma once
// The instrument and set-up dialogs driven headless: a driver whose connection the test controls,
// the application's side kept in a fake that records what the dialogs ask of it, and the boxes
// the dialogs show answered and recorded.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// A driver that connects as the test says and counts what it was asked.
class SwitchedT2 : public T2 {
public:
    int IsConnected() override { return connected; }
    int Connect(CProgressWnd*) override {
        ++connects;
        connected = reachable;
        return connected;
    }
    void Disconnect(int) override {
        ++disconnects;
        connected = 0;
    }
    int CanSetHorizontalAngle() override { return canSet; }
    int connected = 0, reachable = 1, connects = 0, disconnects = 0, canSet = 1;
};

class FakeInstrumentChoice : public CInstrumentChoiceServices {
public:
    FakeInstrumentChoice() { Install(this); }
    ~FakeInstrumentChoice() override { Install(nullptr); }
    int IsAdminMode() override { return admin; }
    void LogSelection() override { ++selectionNotes; }
    int GetUseAssistantOnOpen() override { return assistant; }
    void SetAssistantMark(int mark) override { marks.push_back(mark); }
    int admin = 1, assistant = 0, selectionNotes = 0;
    std::vector<int> marks;
};

class InstrumentDialogFixture : public ::testing::Test {
protected:
    InstrumentDialogFixture() {
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        services.driver = &driver;
        // Every box is answered with its first button and its text kept.
        boxAnswer = 1;
    }
    ~InstrumentDialogFixture() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The next prompts answered (1 first button, 0 second) with their texts kept.
    void answerPrompts(int count, int answer) {
        for (int i = 0; i < count; ++i)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
                auto& box = static_cast<CPrompt&>(d);
                boxes.push_back(box.GetMessageText());
                box.EndDialog(answer == 1 ? IDOK : IDCANCEL);
            });
    }

    TestHarness harness;
    T2TestApp app;
    FakeT2Services services;
    SwitchedT2 driver;
    FakeInstrumentChoice choice;
    std::vector<CString> boxes;
    int boxAnswer = 1;
};
