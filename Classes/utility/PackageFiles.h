#pragma once

// The app package's files as the client uses them: copying a package file
// into the writable folder, where the archives are opened.
class PackageFiles {
public:
    // Copies package file `name` into the writable folder under the same
    // name. The copy replaces the old one atomically; when it cannot be
    // written the old copy stays and the platform message box shows "fp_NULL"
    // (title "fp"). A name missing from the package copies nothing. True when
    // the file was copied.
    static bool copyData(const char* name);
};
