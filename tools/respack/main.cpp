// respack: writes the sample resource pack.
//   respack OUTPUT_FOLDER FONT_FILE
// The archives are encrypted with the build's archive password.

#include "Picture.h"
#include "ResourcePack.h"

#include "BuildConfig.h"
#include "platform/base/AutoreleasePool.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FONT_FILE\n", argc > 0 ? argv[0] : "respack");
        return 2;
    }
    Picture::setCaptionFont(argv[2]);
    ResourcePack pack(argv[1], argv[2], BuildConfig::kArchivePassword);
    bool written = pack.write();
    plat::AutoreleasePool::getInstance().drain();
    return written ? 0 : 1;
}
