/*
 * Looks up the figure store and the feature library through the figure services on each call, so
 * an absent store or library gives the caller a null or unchanged result.
 */
#include "program/app/AppDxfStoreServices.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CStorePointServices.h"
#include "shared-library/model/CEdFcfDocBase.h"

FigInfo* AppDxfStoreServices::AddFigurePoint(const Pnt& point, int command, FeatureControl* feature,
                                             FigInfo* figure) {
    CFigures* figures = CFigureServices::Current().GetFigures();
    // With no store the figure passed in comes back unchanged, so a caller that keeps the result
    // does not lose its figure.
    return figures ? figures->AddPoint(point, command, feature, figure, 0) : figure;
}

void AppDxfStoreServices::SaveFigure(FigInfo* figure) {
    if (CFigures* figures = CFigureServices::Current().GetFigures()) figures->SaveFigure(figure, 1);
}

FeatureControl* AppDxfStoreServices::CurrentCodeFeature() {
    const CString code = CStorePointServices::Current().GetCurrentCode();
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    // An empty code gives null without a search. This lookup is FindFeatNotDefault while
    // FindFeature uses FindFeat, so the two may answer differently for the same code.
    return library && !code.IsEmpty() ? library->FindFeatNotDefault(code) : nullptr;
}

FeatureControl* AppDxfStoreServices::FindFeature(const CString& code) {
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    return library ? library->FindFeat(code) : nullptr;
}
