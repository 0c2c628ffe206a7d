#pragma once
// The user-interface names of a survey point's coded attributes, by their stored codes: its role,
// its surface (DTM) attribute, its survey type and its geometry. An unknown code has no name.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

CString PointRoleText(UINT code);
CString PointDtmText(UINT code);
CString PointSurveyTypeText(UINT code);
CString PointGeometryText(UINT code);
