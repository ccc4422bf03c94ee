#pragma once

#include <QIcon>

namespace platform {

// The main window's pictures, drawn in code on a 16 x 16 grid; each icon also carries a 32 x 32
// rendering so that the large items of a list bar stay sharp.
enum class MainIcon {
    NewPage,
    OpenFolder,
    Floppy,
    Gear,
    Options,
    Help,
    Xml,
    Locomotive,
    Picture,
    Speaker,
    ObjectFile,
};

QIcon drawMainIcon(MainIcon which);

} // namespace platform
