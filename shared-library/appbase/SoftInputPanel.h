#pragma once
// The soft input panel calls of the program. This system has no soft keyboard of its own: the
// panel counts as hidden with height 0 and the calls change nothing.

void SIP_Open();
void SIP_Close();
int SIP_GetState();
void SIP_SetState(int state);
int SIP_GetHeight();
void SIP_MoveDown();
