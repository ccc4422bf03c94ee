#pragma once

// Some checks stand in for FreeImage's own loaders: what they take on trust from a file, how they
// tell formats apart, the libpng transformations they ask for. They were written against the
// loaders of one FreeImage version, named here once; another version may read files differently,
// so the build stops until each check has been read against that version's loaders and this
// version changed.

#include <FreeImage.h>

#define PLINTHWORK_FREEIMAGE_MAJOR 3
#define PLINTHWORK_FREEIMAGE_MINOR 18
#define PLINTHWORK_FREEIMAGE_RELEASE 0

#define PLINTHWORK_FREEIMAGE_TEXT_(n) #n
#define PLINTHWORK_FREEIMAGE_TEXT(n) PLINTHWORK_FREEIMAGE_TEXT_(n)

// Placed beside each such check; `check` names it in the message.
#define PLINTHWORK_MIRRORS_FREEIMAGE(check)                                                             \
    static_assert(FREEIMAGE_MAJOR_VERSION == PLINTHWORK_FREEIMAGE_MAJOR &&                              \
                      FREEIMAGE_MINOR_VERSION == PLINTHWORK_FREEIMAGE_MINOR &&                          \
                      FREEIMAGE_RELEASE_SERIAL == PLINTHWORK_FREEIMAGE_RELEASE,                         \
                  check ": written against the loaders of FreeImage " PLINTHWORK_FREEIMAGE_TEXT(         \
                      PLINTHWORK_FREEIMAGE_MAJOR) "." PLINTHWORK_FREEIMAGE_TEXT(PLINTHWORK_FREEIMAGE_MINOR) \
                      "." PLINTHWORK_FREEIMAGE_TEXT(PLINTHWORK_FREEIMAGE_RELEASE)                       \
                      "; read it against this FreeImage's, then change platform/freeimage_mirrored.h")
