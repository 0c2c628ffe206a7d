#pragma once
// What a point carries besides its coordinates: a short note, a voice note recorded and played
// in the project folder and a photo that can be deleted there. The caller reads the note and the
// keep-note switch after OK; recorded and deleted files stay as they are after Cancel.
#include "program/ui/CSound.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class Pnt;

class CNoteDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2105;
    static constexpr UINT kTemplateLandscape = 3489;
    enum Control : UINT {
        kDeletePhoto = 1188,
        kPhoto = 3486,
        kPhotoView = 1151,
        kStop = 1333,
        kRecord = 1723,
        kPlay = 1732,
        kDeleteVoice = 1735,
        kNote = 1286,
        kKeepNote = 1411,
        kHidden = 35654,
    };
    // The most characters a point's note holds.
    static constexpr int kNoteLength = 32;

    explicit CNoteDlg(CWnd* parent = nullptr);
    ~CNoteDlg() override;

    // Before DoModal: the point whose id names the files and whose note is edited.
    void SetPoint(Pnt* point);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    const CString& GetNote() const { return m_note; }
    int GetKeepNote() const { return m_keepNote; }
    void SetKeepNote(int keep) { m_keepNote = keep; }
    CString GetPhotoPath() const;
    const CString& GetVoicePath() const { return sound_.GetPath(); }
    CSound& GetSound() { return sound_; }
    CBtn& GetButton(Control id);

private:
    void OnLayout(const CRect& body) override;
    void initButton(CBtn& button, Control id, UINT icon, UINT disabledIcon, UINT caption);
    void UpdateState();
    void afterVoiceCommand();
    void onNoteLeft();
    void onRecord();
    void onPlay();
    void onStop();
    void onDeleteVoice();
    void onDeletePhoto();
    void stopSound();
    void endDialog();

    CBtn deletePhoto_, photo_, photoView_, stop_, record_, play_, deleteVoice_;
    CString m_note;
    CEditEx m_noteField;
    int m_keepNote = 0;
    CWnd hidden_;
    CString pointId_;
    CSound sound_;
    int voicePresent_ = 0;
};
