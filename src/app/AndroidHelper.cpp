/*
 * Passes the package name to the static platform method isAppInstalled of CallJNI and returns its
 * answer.
 */
#include "app/AndroidHelper.h"

#include "engine/platform/Native.h"

bool isAppInstalledJNI(const char* packageName) {
    if (!packageName) return true;
    return tw::Native::callStaticBoolMethod("CallJNI", "isAppInstalled", packageName);
}

bool AndroidHelper::isAppInstalled(const char* packageName) { return isAppInstalledJNI(packageName); }
