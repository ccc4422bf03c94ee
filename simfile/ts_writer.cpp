#include "simfile/ts_writer.h"

#include <QVector>
#include <QtEndian>

#include "platform/component/component_error.h"
#include "simfile/child_lookup.h"

namespace quillset {
namespace {

namespace pc = platform::component;

const QString kLineEnd = QStringLiteral("\r\n");
constexpr qint32 kMaxCount = 32767;
// A tab per level, but no more than this many: real files nest far less deep (a dozen levels at
// most), so each of their levels gets its tab, while a tree nested thousands deep is written in a
// size proportional to its items instead of to the square of its depth. Every item line below the top
// keeps at least one tab, and the reader takes any run of tabs as one blank, so the file reads back
// the same.
constexpr int kMostIndent = 64;
const QString kIndentation(kMostIndent, QLatin1Char('\t'));

// Their parameters go on the opening line instead of after the last child.
bool opensWithParameters(const QString& name)
{
    static const char* const kNames[] = {"SignalUnit", "SignalUnits", "TrainCfg", "Traffic_Definition",
                                         "Service_Definition"};
    for (const char* n : kNames)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// " p0 p1 ...", a parameter with a blank put between double quotes unless it already begins or
// ends with one.
QString parameterText(const ITSFileItem& item)
{
    QString text;
    const qint16 n = item.NumParameters();
    for (qint16 i = 0; i < n; ++i) {
        const QString p = item.Parameter(i);
        text += QLatin1Char(' ');
        if (p.contains(QLatin1Char(' ')) && !p.startsWith(QLatin1Char('"')) && !p.endsWith(QLatin1Char('"')))
            text += QLatin1Char('"') + p + QLatin1Char('"');
        else
            text += p;
    }
    return text;
}

bool onlyBlanks(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

class TreeWriter {
public:
    explicit TreeWriter(QString& out) : out_(out) {}

    // Writes one item and everything below it. Children are walked with an explicit stack, so
    // the depth of a tree is limited by memory only.
    void write(const Ref<ITSFileItem>& root, const QString& suffix, bool last, bool bareIfEmpty)
    {
        enter(root, 0, suffix, last, bareIfEmpty);
        while (!stack_.isEmpty()) {
            Frame& f = stack_.last();
            if (f.next <= f.count) {
                const qint32 i = f.next++;
                const QString childSuffix = (!f.opensWithParameters && i == f.count) ? f.parameters : QString();
                const int depth = f.depth + 1;
                enter(itemAt(*f.children, i), depth, childSuffix, false, false);
                continue;
            }
            line(f.depth, QStringLiteral(")") + f.suffix, f.opensWithParameters || !f.last);
            stack_.removeLast();
        }
    }

private:
    struct Frame {
        Ref<Collection> children;
        qint32 count;
        qint32 next;
        int depth;
        QString suffix;
        bool last;
        bool opensWithParameters;
        QString parameters; // the suffix of the last child
    };

    void enter(const Ref<ITSFileItem>& item, int depth, const QString& suffix, bool last, bool bareIfEmpty)
    {
        Ref<Collection> children;
        const qint32 count = childrenOf(*item, children).Count();
        if (count > kMaxCount)
            pc::raise(pc::kErrOverflow);
        const QString params = parameterText(*item);
        const QString name = item->Name();
        if (count == 0) {
            if (!params.isEmpty())
                line(depth, name + QStringLiteral(" (") + params + QStringLiteral(" )") + suffix, !last);
            else if (bareIfEmpty)
                line(depth, name + suffix, !last);
            else
                // An empty item keeps its brackets: a bare name would read back as a word of its parent.
                line(depth, name + QStringLiteral(" ( )") + suffix, !last);
            return;
        }
        const bool special = opensWithParameters(name);
        line(depth, name + QStringLiteral(" (") + (special ? params : QString()), true);
        stack_.append({children, count, 1, depth, suffix, last, special,
                       onlyBlanks(params) ? QString() : params});
    }

    void line(int depth, const QString& text, bool ended)
    {
        out_.append(QStringView(kIndentation).first(qMin(depth, kMostIndent)));
        out_.append(text);
        if (ended)
            out_.append(kLineEnd);
    }

    QString& out_;
    QVector<Frame> stack_;
};

QByteArray encodeUtf16Le(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

} // namespace

QByteArray writeTSFile(const Collection& items, const WriteOptions& options)
{
    // The header's first two characters stand for the byte-order mark and become one byte each.
    QString text = options.firstLine.mid(2) + kLineEnd + kLineEnd;
    const qint32 count = items.Count();
    if (count > kMaxCount)
        pc::raise(pc::kErrOverflow);
    TreeWriter writer(text);
    for (qint32 i = 1; i <= count; ++i)
        writer.write(itemAt(items, i), QString(), i == count, options.countedList && i == 1);
    if (options.carSpawnerEnding)
        text += kLineEnd + QLatin1Char(')');
    return QByteArray("\xFF\xFE", 2) + encodeUtf16Le(text);
}

} // namespace quillset
