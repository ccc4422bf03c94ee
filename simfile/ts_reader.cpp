#include "simfile/ts_reader.h"

#include <QVector>
#include <cstring>

#include "platform/component/component_error.h"
#include "simfile/file_types.h"
#include "simfile/ts_file_item.h"

namespace quillset {
namespace {

namespace pc = platform::component;

constexpr qint64 kMaxPosition = 32767;
constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kTab = QLatin1Char('\t');
constexpr QChar kCR = QLatin1Char('\r');
constexpr QChar kLF = QLatin1Char('\n');
const QString kOpen = QStringLiteral("(");
const QString kClose = QStringLiteral(")");
// Consumed text is dropped from the buffer's front once this much has gathered.
constexpr qsizetype kCompactAt = 1 << 16;

// Only blanks count: other white space is text.
QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == kBlank)
        ++b;
    while (e > b && s.at(e - 1) == kBlank)
        --e;
    return s.mid(b, e - b);
}

QStringView trimTrailingBlanks(QStringView s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == kBlank)
        --e;
    return s.left(e);
}

// Letter by letter, so that positions in the copy are positions in the original.
QString lowerCopy(const QString& s)
{
    QString lower = s;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

QStringView afterLastUnderscore(QStringView s)
{
    return s.mid(s.lastIndexOf(QLatin1Char('_')) + 1);
}

// Rounds a / b (b > 0) to the nearest whole number, halves to the even neighbour.
qint64 roundedQuotient(qint64 a, qint64 b)
{
    qint64 q = a / b;
    const qint64 r2 = 2 * (a % b);
    if (r2 > b || (r2 == b && (q & 1)))
        ++q;
    return q;
}

// The item's parameters become the words of a run: split at every single blank.
void setWords(TSFileItem& item, QStringView run)
{
    const QStringView text = trimBlanks(run);
    const qsizetype count = text.count(kBlank) + 1;
    if (count > kMaxPosition)
        pc::raise(pc::kErrOverflow);
    QStringList words;
    words.reserve(count);
    qsizetype start = 0;
    for (qsizetype blank; (blank = text.indexOf(kBlank, start)) >= 0; start = blank + 1)
        words.append(text.mid(start, blank - start).toString());
    words.append(text.mid(start).toString());
    item.setParameters(std::move(words));
}

class ItemReader {
public:
    ItemReader(const QString& text, const ReadOptions& options) : text_(text), options_(options)
    {
        step_ = threshold_ = roundedQuotient(options.fileLength, 10);
    }

    void run(Collection& items);

private:
    bool AtEndOfFile() const { return next_ >= text_.size(); }
    void ReadNextLine();
    // The text returned is a view into the buffer, valid until the buffer next changes.
    QStringView ReadUntil(const QString& token, bool* found = nullptr, bool ignoreCase = false);
    QStringView ReadUntilNoCase(const QString& token, bool* found = nullptr) { return ReadUntil(token, found, true); }
    bool SkipPast(const QString& token, bool ignoreCase);
    void PushBack(QStringView text, QStringView tail = {});
    void ParseItem(TSFileItem* item);
    Ref<TSFileItem> newItem(const QString& name) const;

    const QString& text_;
    const ReadOptions& options_;
    qsizetype next_ = 0; // start of the next line in text_
    QString buffer_;     // the read buffer is buffer_ from head_ on
    qsizetype head_ = 0;
    qint64 progress_ = 0, step_ = 0, threshold_ = 0;
};

void ItemReader::ReadNextLine()
{
    if (AtEndOfFile())
        return;
    qsizetype end = next_;
    while (end < text_.size() && text_.at(end) != kCR && text_.at(end) != kLF)
        ++end;
    const qsizetype length = end - next_;
    if (head_ > kCompactAt && head_ * 2 > buffer_.size()) {
        buffer_.remove(0, head_);
        head_ = 0;
    }
    const qsizetype appendAt = buffer_.size();
    buffer_.append(QStringView(text_).mid(next_, length));
    for (qsizetype i = appendAt; i < buffer_.size(); ++i)
        if (buffer_.at(i) == kTab)
            buffer_[i] = kBlank;
    if (end < text_.size() && text_.at(end) == kCR && end + 1 < text_.size() && text_.at(end + 1) == kLF)
        ++end;
    next_ = end + 1;

    progress_ += 2 * qint64(length) + 2;
    if (progress_ > threshold_) {
        threshold_ += step_;
        if (options_.progress && options_.fileLength > 0)
            options_.progress(qint32(roundedQuotient(progress_ * 100, options_.fileLength)));
    }
}

QStringView ItemReader::ReadUntil(const QString& token, bool* found, bool ignoreCase)
{
    const QString key = ignoreCase ? lowerCopy(token) : token;
    qsizetype from = head_;
    for (;;) {
        qsizetype p = -1;
        if (key.isEmpty()) {
            p = buffer_.size() > head_ ? head_ : -1;
        } else if (!ignoreCase) {
            p = key.size() == 1 ? buffer_.indexOf(key.at(0), from) : buffer_.indexOf(key, from);
        } else {
            for (qsizetype i = from; i + key.size() <= buffer_.size() && p < 0; ++i) {
                qsizetype j = 0;
                while (j < key.size() && buffer_.at(i + j).toLower() == key.at(j))
                    ++j;
                if (j == key.size())
                    p = i;
            }
        }
        if (p >= 0) {
            if (p - head_ + 1 > kMaxPosition)
                pc::raise(pc::kErrOverflow);
            const QStringView before = QStringView(buffer_).mid(head_, p - head_);
            head_ = p + key.size();
            if (found)
                *found = true;
            return before;
        }
        if (AtEndOfFile()) {
            const QStringView rest = QStringView(buffer_).mid(head_);
            head_ = buffer_.size();
            if (found)
                *found = false;
            return rest;
        }
        // Only text that a new line completes can hold the first occurrence now.
        from = qMax(head_, buffer_.size() - key.size() + 1);
        ReadNextLine();
    }
}

bool ItemReader::SkipPast(const QString& token, bool ignoreCase)
{
    bool found = false;
    if (ignoreCase)
        ReadUntilNoCase(token.toLower(), &found);
    else
        ReadUntil(token, &found);
    return found;
}

// The buffer becomes `text` & `tail` & the buffer. `text` may lie in the buffer itself, before its
// front: given-back text usually fits in the consumed space there and is moved into place.
void ItemReader::PushBack(QStringView text, QStringView tail)
{
    const qsizetype n = text.size() + tail.size();
    if (head_ >= n) {
        QChar* front = buffer_.data() + head_ - n;
        std::memmove(static_cast<void*>(front), text.data(), size_t(text.size()) * sizeof(QChar));
        std::copy(tail.begin(), tail.end(), front + text.size());
        head_ -= n;
        return;
    }
    buffer_.replace(0, head_, text.toString() + tail.toString());
    head_ = 0;
}

Ref<TSFileItem> ItemReader::newItem(const QString& name) const
{
    Ref<TSFileItem> item = make<TSFileItem>(options_.module);
    item->Name(name);
    return item;
}

// Reads the body of an item up to and including its closing ")". A child's body is read before its
// parent goes on; the open items are kept on a stack rather than in nested calls, so deep nesting
// in a file cannot exhaust the call stack.
void ItemReader::ParseItem(TSFileItem* item)
{
    static const QString kGivenBackClose = QStringLiteral(" ) ");
    QVector<TSFileItem*> open{item};
    while (!open.isEmpty()) {
        TSFileItem* p = open.last();
        const QStringView s = ReadUntil(kClose);
        if (trimBlanks(s).isEmpty()) {
            open.removeLast();
            continue;
        }
        const qsizetype a = s.indexOf(QLatin1Char('('));
        if (a < 0) {
            // Free text ends the item.
            setWords(*p, s);
            open.removeLast();
            continue;
        }
        const QStringView head = trimTrailingBlanks(s.left(a));
        const qsizetype c = head.lastIndexOf(kBlank) + 1; // 1-based, 0 for none
        if (c > 0) {
            const QStringView run = trimBlanks(head.left(c - 1));
            if (!run.isEmpty())
                setWords(*p, run);
        }
        // The buffer holds no tabs: they became blanks as their lines were read.
        const Ref<TSFileItem> child = newItem(trimBlanks(head.mid(c)).toString());
        // The ")" just consumed belongs to the child or one of its descendants. This moves the
        // text `s` looks at, so it comes last.
        PushBack(s.mid(a + 1), kGivenBackClose);
        p->Children()->Add(child);
        open.append(child.get());
    }
}

void ItemReader::run(Collection& items)
{
    const QString first = options_.firstElement.toLower();
    QString name;
    bool found = false;
    if (first.startsWith(kCountedMark)) {
        // The header line and the count line meet in the buffer without a separator, so the count
        // stands right after the header's last "_", before the element name.
        const QString element = first.mid(1);
        const QString s = afterLastUnderscore(ReadUntil(kOpen, &found)).toString();
        const qsizetype g = lowerCopy(s).indexOf(element);
        if (g < 0)
            pc::raise(pc::kErrInvalidCall);
        const Ref<TSFileItem> count = newItem(trimBlanks(s.left(g)).toString());
        count->NumParameters(0);
        items.Add(count);
        name = trimBlanks(QStringView(s).mid(g)).toString();
    } else if (first == QLatin1String(kReferenceElement)) {
        name = trimBlanks(afterLastUnderscore(ReadUntil(kOpen, &found))).toString();
    } else {
        SkipPast(first, true);
        found = SkipPast(kOpen, false);
        name = first;
    }
    while (found) {
        const Ref<TSFileItem> item = newItem(name);
        items.Add(item);
        ParseItem(item.get());
        name = trimBlanks(ReadUntil(kOpen, &found)).toString();
    }
}

} // namespace

void readTSText(const QString& text, const ReadOptions& options, Collection& items)
{
    ItemReader(text, options).run(items);
}

} // namespace quillset
