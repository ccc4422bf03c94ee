/*
 * Keeps icons and their optional keys in two lists that are appended together, so a key's index is
 * also its icon's position. MainImageList draws the program's pictures in MainImage order.
 */
#include "platform/gui/controls/image_list.h"

#include <iterator>

#include "platform/gui/controls/main_icons.h"

namespace platform {

void ImageList::add(const QIcon& icon, const QString& key)
{
    icons_.append(icon);
    keys_.append(key);
}

QIcon ImageList::icon(int position) const
{
    if (position < 0 || position >= icons_.size())
        return QIcon();
    return icons_.at(position);
}

int ImageList::positionOf(const QString& key) const
{
    // An empty key never matches. Without this check, an empty key would find the first icon that
    // was added without a key, since such icons are stored with empty keys.
    if (key.isEmpty())
        return -1;
    return static_cast<int>(keys_.indexOf(key));
}

ImageList MainImageList()
{
    // The picture at each MainImage position, in order.
    static const MainIcon kRoles[] = {
        MainIcon::NewPage,    MainIcon::OpenFolder, MainIcon::Floppy,  MainIcon::Gear,
        MainIcon::Options,    MainIcon::Help,       MainIcon::Xml,     MainIcon::Locomotive,
        MainIcon::Help,       MainIcon::Help,       MainIcon::Picture, MainIcon::Speaker,
        MainIcon::ObjectFile,
    };
    // Adding a MainImage position without a matching picture, or a picture without a position,
    // stops the build.
    static_assert(std::size(kRoles) == kMainImageCount, "one picture for each position");
    ImageList list;
    for (MainIcon role : kRoles)
        list.add(drawMainIcon(role));
    return list;
}

} // namespace platform
