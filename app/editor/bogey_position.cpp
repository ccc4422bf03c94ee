#include "app/editor/bogey_position.h"

#include <cmath>

#include "app/vehicle/settings.h"
#include "app/vehicle/sprite_measure.h"
#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/whole_number.h"
#include "platform/file_dialog.h"
#include "platform/gui/shell.h"
#include "platform/prompts.h"

namespace editor {
namespace {

const QString kDialogTitle = QStringLiteral("Select the sprite's horizontal graphic");
const QString kPngFilter = QStringLiteral("PNG File (*.png)|*.png");
const QString kPngExtension = QStringLiteral("png");
// Explorer style, resizable, with the hook that switches the file list to thumbnails; the chosen
// file need not exist.
constexpr unsigned kDialogFlags = platform::OFN_EXPLORER | platform::OFN_ENABLESIZING | platform::OFN_ENABLEHOOK;
// Beside its turn, every sprite set holds eight more pictures per unit.
constexpr int kExtraPictures = 8;
constexpr int kHalfTurnSymmetry = 1; // "180 degrees"
constexpr int kTurnEighths = 8;      // the side-on view lies an eighth into the turn
const QString kBogeyPositionField = QStringLiteral("txtSpriteField6");

// Signed 32-bit arithmetic that reports overflow instead of wrapping.
std::optional<int> Mul(std::optional<int> a, std::optional<int> b)
{
    int r = 0;
    if (!a || !b || __builtin_mul_overflow(*a, *b, &r))
        return std::nullopt;
    return r;
}

std::optional<int> Add(std::optional<int> a, std::optional<int> b)
{
    int r = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &r))
        return std::nullopt;
    return r;
}

std::optional<int> Rounded(double value)
{
    const WholeNumber n = RoundHalfEven(value);
    return n.ok() ? std::optional<int>(n.value) : std::nullopt;
}

// One numeric field of sprite set k.
class SpriteSetFields {
public:
    SpriteSetFields(const VehicleDefinition& vehicle, int k) : vehicle_(vehicle), k_(k) {}

    std::optional<int> field(int i) const
    {
        const WholeNumber n = ReadWholeNumber(vehicle_.text(SpriteFieldName(i), k_));
        return n.ok() ? std::optional<int>(n.value) : std::nullopt;
    }
    // F2 x F4 x F5: the pictures per direction.
    std::optional<int> product() const { return Mul(Mul(field(2), field(4)), field(5)); }
    std::optional<int> symmetry() const
    {
        const int code = vehicle_.code(QStringLiteral("cbxSpriteFlag1"), k_);
        return code < 0 ? std::nullopt : std::optional<int>(code);
    }

private:
    const VehicleDefinition& vehicle_;
    int k_;
};

// The running total over the sets before k.
std::optional<int> PicturesBefore(const VehicleDefinition& vehicle, int k)
{
    std::optional<int> acc = 0;
    for (int i = 0; i < k && acc; ++i) {
        const SpriteSetFields set(vehicle, i);
        const std::optional<int> symmetry = set.symmetry();
        const std::optional<int> numdir = set.field(0);
        const std::optional<int> field1 = set.field(1);
        const std::optional<int> p = set.product();
        const std::optional<int> field1p = Mul(field1, p);
        if (!symmetry || !numdir || !p || !field1p)
            return std::nullopt;
        if (*symmetry == kHalfTurnSymmetry) {
            // A half turn holds half the directions; each such set is rounded into the total.
            acc = Rounded(double(*acc) + (double(*numdir) / 2) * *p + (double(kExtraPictures) / 2) * *p + *field1p);
        } else {
            acc = Add(Add(Add(acc, Mul(numdir, p)), Mul(kExtraPictures, p)), Mul(2, field1p));
        }
    }
    return acc;
}

} // namespace

std::optional<int> HorizontalImageNumber(const VehicleDefinition& vehicle, int k)
{
    if (k < 0 || k >= kArraySize)
        return std::nullopt;
    const std::optional<int> acc = PicturesBefore(vehicle, k);
    if (!acc)
        return std::nullopt;
    const SpriteSetFields set(vehicle, k);
    const std::optional<int> turn = Mul(Mul(Mul(set.field(0), set.field(2)), set.field(4)), set.field(5));
    if (!turn)
        return std::nullopt;
    return Rounded(double(*acc) + double(*turn) / kTurnEighths);
}

QString ProposedSpriteFileName(int imageNumber)
{
    const QString digits = QStringLiteral("%1").arg(std::abs(qint64(imageNumber)), 3, 10, QLatin1Char('0'));
    return (imageNumber < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(".png");
}

std::optional<int> BogeyPositionForWidth(int width)
{
    const double w = width;
    return Add(Rounded(std::sqrt(2 * w * w)), 1);
}

void CalculateBogeyPosition(VehicleDefinition& vehicle, int k, QWidget* owner)
{
    const std::optional<int> imageNumber = HorizontalImageNumber(vehicle, k);
    if (!imageNumber)
        return;

    platform::SetDialogViewMode(platform::DialogViewThumbnails);
    platform::FileDialogRecord& dialog = platform::FileDialog();
    dialog.filter = kPngFilter;
    dialog.fileName = ProposedSpriteFileName(*imageNumber);
    dialog.fileTitle.clear();
    const QString spriteFolder = vehicle.spriteFolder();
    dialog.initialDir = spriteFolder.isEmpty() ? Settings().WorkingFolder : spriteFolder;
    dialog.title = kDialogTitle;
    dialog.flags = kDialogFlags;
    dialog.defaultExt = kPngExtension;
    dialog.thumbnailHook = true;
    if (!platform::prompts().fileDialog(owner, dialog, false))
        return;

    const std::optional<int> position = BogeyPositionForWidth(GetSpriteWidth(dialog.fileName));
    if (position)
        vehicle.setText(kBogeyPositionField, k, QString::number(*position));
}

} // namespace editor
