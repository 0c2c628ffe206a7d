#pragma once
// The open project's settings as the computations read them.

class CSurveyUtilityBase;

// The survey utility of the running application, or null outside a running application.
CSurveyUtilityBase* cogo_surveyUtility();

// The open project's scale factor (grid distance / ground distance). 1 when there is no survey
// utility, or when it holds no usable factor (zero, negative or not finite), so a project without
// settings never divides by zero.
double cogo_scaleFactor();
