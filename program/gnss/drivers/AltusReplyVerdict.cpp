/*
 * Scans each reply for verdict marks, keeps the outcome in the caller's state from one reply to
 * the next and copies it to the verdict at the prompt. Judge also settles at once on a refusal,
 * which JudgeAtPrompt does not.
 */
#include "program/gnss/drivers/AltusReplyVerdict.h"

bool AltusReplyVerdict::IsPrompt(std::wstring_view reply) {
    if (reply.size() <= 4 || reply[4] != L'>') return false;
    return reply.find(L"COM") != reply.npos || reply.find(L"USB") != reply.npos ||
           reply.find(L"IP1") != reply.npos;
}

int AltusReplyVerdict::Judge(std::wstring_view reply, bool holdConfirmation, int& state, int& verdict) {
    int handled = 0;
    if (reply.find(L"$R?") != reply.npos) {
        state = kRefused;
        // The discarded notice marks the state but does not settle the command, so a "$R:" line
        // that follows before the prompt can still turn it to accepted.
        if (reply.find(kDiscarded) == reply.npos) {
            verdict = kRefused;
            handled = 1;
        }
    }
    if (!holdConfirmation && (reply.find(L"$R:") != reply.npos || reply.find(L"$R;") != reply.npos))
        state = kAccepted;
    if (IsPrompt(reply)) {
        verdict = state;
        handled = 1;
    }
    return handled;
}

bool AltusReplyVerdict::IsPortPrompt(std::wstring_view reply) {
    return IsPrompt(reply) || (reply.size() > 4 && reply[4] == L'>' && reply.find(L"BT") != reply.npos);
}

int AltusReplyVerdict::JudgeAtPrompt(std::wstring_view reply, bool holdConfirmation, int& state,
                                     int& verdict) {
    if (reply.find(L"$R?") != reply.npos) state = kRefused;
    if (!holdConfirmation && (reply.find(L"$R:") != reply.npos || reply.find(L"$R;") != reply.npos))
        state = kAccepted;
    if (!IsPortPrompt(reply)) return 0;
    verdict = state;
    return 1;
}
