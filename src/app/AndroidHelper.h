#pragma once
// Asks the platform whether another app is installed (the house ads use it).
class AndroidHelper {
public:
    static bool isAppInstalled(const char* packageName);
};

// The platform call behind it; a null name answers true without asking.
bool isAppInstalledJNI(const char* packageName);
