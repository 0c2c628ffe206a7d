#pragma once
// A screen script for headless runs: one step a line, carried out on whatever window is in front
// (the modal dialog that runs, else the active window), through the same stylus and key input the
// window uses. Steps:
//   tap ID [DX DY]  taps the middle of the control with the id in the front window, else in
//                   another shown window (a bar of the frame under a modeless dialog), moved by DX
//                   DY base screen points (a place on a view that keeps its middle when the screen
//                   turns); of a popup menu in front, the row of the command with the id
//   entry N         taps the button of entry N (from 0) of the menu in front, wherever its
//                   arrangement puts it (a menu filled column by column in two columns does not
//                   put entry N on button N)
//   tapat X Y       taps the screen point
//   tapbase X Y     taps the point of the 240 by 320 base screen, scaled to this screen's density,
//                   so that one script serves both screens
//   tapmap N E      taps where the map shows the project's north and east (project length unit),
//                   through the map's camera as it stands, so that one script serves every screen
//   tapitem ID ROW [COLUMN]  taps the middle of a row (from 0) of the control with the id: a list
//                   box's, a list view's, a tree's (its expanded rows from the first), a combo box's
//                   dropped list's, a grid's (its fixed rows counted; the cell in the column, from 0)
//                   or an option tree's (its shown rows; column 0 the label, 1 where a tap sets the
//                   value: a check box row's box), found as tap finds the control; the row must be
//                   in view
//   drag X1 Y1 X2 Y2      the stylus down at the first point, moved to the second in steps, up
//   dragbase X1 Y1 X2 Y2  the same in base screen points
//   type TEXT       types the rest of the line
//   key VK          presses the key of the virtual-key code (decimal or 0x hex)
//   shot NAME       writes the screen to NAME.png in the shots folder and its layout to NAME.layout
//                   (program/app/CScreenLayout.h)
//   texts NAME      writes the texts of the front window's visible controls to NAME.txt in the
//                   shots folder, one a line in window order: "grid ID: " and a grid row's cells
//                   separated by tabs (a cell's image as " #N" after its text), "text ID: " and
//                   any other control's text; for outside checks of what a screen lists
//   wait MS         lets MS milliseconds of real time pass (at most a minute) while the loop runs
//   close           closes the program's window, as the desktop's close does (the program asks)
//   exit            ends the program in order, without a question
// Blank lines and lines starting with '#' are skipped. A step that cannot be carried out is
// reported and counted; the script goes on. Each step carried out is also kept as the input it
// gave, with taps on controls resolved to screen points ("tapat X Y", "type", "key", "shot",
// "close", "exit"; texts give none), so that another run (a real window's) can give the same input; the
// screen each input was given on can be kept too, so that such a run gives it on the same screen.
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CDialog;
class HeadlessDisplay;

class CScreenScript {
public:
    CScreenScript(HeadlessDisplay& screen, std::filesystem::path shots, std::function<void()> exit);

    // False (and the reason in error) when the file cannot be read or holds an unknown step.
    bool Load(const std::filesystem::path& file, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    // From now on every modal dialog that starts runs the script's steps until it ends; one that
    // starts after the last step ends the program in order.
    void AnswerDialogs();
    // Runs the next step on the active window; false when none is left.
    bool Step();
    bool Done() const { return next_ >= steps_.size(); }
    int Failures() const { return failures_; }
    const std::vector<std::string>& Reports() const { return reports_; }
    // The steps carried out, as the input they gave, one a line.
    const std::vector<std::string>& Input() const { return input_; }
    // From now on the screen before each input is written to folder/N.png, N the input's line
    // (from 0) in Input().
    void KeepScreensBeforeInput(std::filesystem::path folder) { before_ = std::move(folder); }

private:
    struct Line {
        std::string verb;
        std::string argument;
        int number = 0;
    };
    void run(const Line& line, HWND front);
    static HWND controlOf(HWND front, int id);
    void runInside(CDialog& dialog);
    void waitMs(int ms);
    static constexpr int kMaxWaitMs = 60000;
    static constexpr int kWaitSliceMs = 20;
    void fail(const Line& line, const std::string& why);
    // Taps the control's middle moved by dx, dy base screen points.
    void tapControl(const Line& line, HWND front, int id, int dx, int dy);
    void tapAt(POINT at);
    void drag(POINT from, POINT to);
    void keepScreen(const Line& line);

    HeadlessDisplay& screen_;
    std::filesystem::path shots_;
    std::function<void()> exit_;
    std::vector<Line> steps_;
    size_t next_ = 0;
    int failures_ = 0;
    std::vector<std::string> reports_;
    std::vector<std::string> input_;
    std::filesystem::path before_;
};
