#include "platform/d3d/screen_mode.h"

#include "platform/d3d/gui_application.h"

#include <cmath>

namespace d3d {

D3DDISPLAYMODE ScreenMode()
{
    D3DDISPLAYMODE mode;
    QScreen* screen = PrimaryScreen();
    if (!screen) {
        mode.Width = 1024;
        mode.Height = 768;
        mode.RefreshRate = 60;
        mode.Format = D3DFMT_X8R8G8B8;
        return mode;
    }
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    mode.Width = static_cast<UINT>(size.width());
    mode.Height = static_cast<UINT>(size.height());
    mode.RefreshRate = static_cast<UINT>(std::lround(screen->refreshRate()));
    mode.Format = screen->depth() >= 24 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
    return mode;
}

} // namespace d3d
