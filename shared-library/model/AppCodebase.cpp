/*
 * Builds the session on the first call and returns the same pointer ever after; callers must not
 * delete it.
 */
#include "shared-library/model/AppCodebase.h"

#include "outside/pldatabase/Code4.h"

Code4* GetAppCodebase() {
    static Code4 session(1);
    return &session;
}
