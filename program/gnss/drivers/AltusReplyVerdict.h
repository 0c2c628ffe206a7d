#pragma once
// The verdict rules of the Altus command language: the receiver answers a command with lines
// beginning "$R:" or "$R;" (accepted) or "$R?" (refused) and then shows its port prompt, the port
// name and '>' ("COM3>", "USB1>", "IP10>"). The line sets the state; the prompt settles the command
// with it, so that a prompt after no verdict line leaves the command unanswered.
#include <string_view>

class AltusReplyVerdict {
public:
    // States of the command in flight.
    static constexpr int kAccepted = 0;
    static constexpr int kRefused = 1;
    static constexpr int kNone = 2;

    // The notice the receiver gives for input between prompts: it refuses nothing by itself.
    static constexpr std::wstring_view kDiscarded = L"$R? ASCII commands between prompts were discarded!";

    // Applies the rules to one reply: 1 when it settles the command in flight, with the verdict.
    // state is the command's state (kNone before every command). A confirmation line does not
    // count while holdConfirmation is 1 (a reply judged by its content instead).
    static int Judge(std::wstring_view reply, bool holdConfirmation, int& state, int& verdict);
    static bool IsPrompt(std::wstring_view reply);

    // The second generation: a "$R?" line only marks the command refused, so that a later "$R:"
    // line of the same reply accepts it; only the prompt settles, and the Bluetooth port's "BT01>"
    // is a prompt too.
    static int JudgeAtPrompt(std::wstring_view reply, bool holdConfirmation, int& state, int& verdict);
    static bool IsPortPrompt(std::wstring_view reply);
};
