/*
 * Draws D3DXFont text by painting it with Qt into an offscreen image, turning that into a white
 * A8R8G8B8 texture whose alpha holds the glyph coverage, and drawing that texture tinted through
 * the device core. D3DXFont::DrawText cuts the string to count characters and hands it to
 * FontRenderer::draw. draw looks the text up in a cache keyed by box size and text, and on a miss
 * render builds and registers a new texture. The cache holds at most 32 entries and is emptied all
 * at once, with textureDestroyed for each picture, when full and on destruction.
 */
#include "platform/d3d/d3dx8.h"

#include "platform/d3d/device8.h"
#include "platform/d3d/device_core.h"
#include "platform/d3d/gui_application.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace d3d {

// Text pictures of one font: white glyphs whose alpha is their coverage, one texture per text and
// box size, kept while they are drawn again (the frame counter redraws the same text).
class FontRenderer {
public:
    FontRenderer(std::shared_ptr<DeviceCore> core, const QFont& font) : core_(std::move(core)), font_(font) {}

    ~FontRenderer() { clearCache(); }

    // Returns the height of the laid-out text, or 0 when nothing could be drawn.
    INT draw(const QString& text, const RECT& rect, D3DCOLOR color)
    {
        DeviceCore& core = *core_;
        if (!core.inScene() || !core.canDraw() || rect.right <= rect.left || rect.bottom <= rect.top)
            return 0;
        // No picture needs to be larger than the back buffer.
        const D3DPRESENT_PARAMETERS& pp = core.parameters();
        const int width = std::min<LONG>(rect.right - rect.left, static_cast<LONG>(pp.BackBufferWidth));
        const int height = std::min<LONG>(rect.bottom - rect.top, static_cast<LONG>(pp.BackBufferHeight));
        // The size comes first and ends at the newline, so keys for different boxes never collide:
        // "FPS 60" in a 200 × 20 box gives "200x20\nFPS 60".
        const QString key = QStringLiteral("%1x%2\n").arg(width).arg(height) + text;
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            // Not least-recently-used: the 33rd distinct key destroys all 32 textures before its
            // own is inserted.
            if (cache_.size() >= kCachedTexts)
                clearCache();
            it = cache_.insert(key, render(text, width, height));
        }
        Entry& entry = it.value();
        // A null picture means the image could not be allocated; nothing is drawn and the stored
        // height is 0.
        if (entry.picture)
            core.drawImage(*entry.picture, rect.left, rect.top, rect, color);
        return entry.height;
    }

private:
    struct Entry {
        std::shared_ptr<TextureData> picture;
        int height = 0;
    };
    static constexpr int kCachedTexts = 32;

    Entry render(const QString& text, int width, int height)
    {
        Entry entry;
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return entry;
        // Gives the image the screen's logical DPI so point sizes become the same pixel sizes as
        // on screen; 96 dpi ÷ 0.0254 m per inch rounds to 3780 dots per metre.
        if (QScreen* screen = PrimaryScreen()) {
            const int dotsPerMeter = qRound(screen->logicalDotsPerInch() / 0.0254);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
        }
        // Where no glyph is painted, the alpha must be 0 rather than whatever the new image held.
        image.fill(Qt::transparent);
        QRect used;
        {
            // The painter is scoped so painting finishes before the scan lines are read.
            QPainter painter(&image);
            painter.setFont(font_);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, width, height), flags, text, &used);
        }
        // used is the bounding rectangle Qt laid the text out in; its height is what draw returns.
        entry.height = used.height();
        auto picture = std::make_shared<TextureData>();
        picture->format = D3DFMT_A8R8G8B8;
        TextureData::Level level;
        level.width = static_cast<UINT>(width);
        level.height = static_cast<UINT>(height);
        level.pitch = level.width * 4;
        level.size = static_cast<std::size_t>(level.pitch) * level.height;
        level.bytes.resize(level.size);
        for (int y = 0; y < height; ++y) {
            // Qt keeps ARGB32 pixels as 0xAARRGGBB words, so shifting by 24 gives the alpha on any
            // byte order.
            const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            std::uint8_t* out = level.bytes.data() + static_cast<std::size_t>(y) * level.pitch;
            for (int x = 0; x < width; ++x) {
                // The colour bytes are full white so that the draw colour alone tints the glyphs,
                // and the fourth byte of each little-endian A8R8G8B8 pixel is alpha.
                out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 0xFF;
                out[4 * x + 3] = static_cast<std::uint8_t>(in[x] >> 24);
            }
        }
        // A single level, with its lock flag, an id and backend registration, like textures from
        // CreateTexture.
        picture->levels.push_back(std::move(level));
        picture->locked.assign(1, false);
        picture->id = core_->newResourceId();
        core_->backend().textureCreated(*picture);
        entry.picture = picture;
        return entry;
    }

    void clearCache()
    {
        for (Entry& entry : cache_)
            if (entry.picture)
                core_->backend().textureDestroyed(*entry.picture);
        cache_.clear();
    }

    std::shared_ptr<DeviceCore> core_;
    QFont font_;
    QHash<QString, Entry> cache_;
};

D3DXFont::D3DXFont(Direct3DDevice8Ptr device, const QFont& font)
    : device_(std::move(device)), font_(font), renderer_(std::make_unique<FontRenderer>(device_->core(), font))
{
}

D3DXFont::~D3DXFont() = default;

// The format flags are not used; text is always laid out top-left with tabs expanded. A negative
// count means the whole string, and count 3 of "Hello" draws "Hel".
INT D3DXFont::DrawText(const QString& text, INT count, const RECT* rect, DWORD, D3DCOLOR color)
{
    if (!rect)
        return 0;
    return renderer_->draw(count < 0 ? text : text.left(count), *rect, color);
}

} // namespace d3d
