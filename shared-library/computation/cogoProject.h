#pragma once
// The open project's settings as the computations read them: those the caller hands down through
// the installed computation host (ComputationHost.h), never the application itself.

class CSurveyUtilityBase;

// The open project's survey utility that the host hands down, or null when none is installed.
CSurveyUtilityBase* cogo_surveyUtility();

// A scale factor (grid distance / ground distance) as the computations use it: 1 for one they
// cannot use (zero, negative or not finite), so that a project without settings never divides by
// zero.
double cogo_usableScale(double scale);

// The open project's scale factor, made usable; 1 when there is no survey utility.
double cogo_scaleFactor();
