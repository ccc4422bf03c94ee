#include "simfile/ts_reader.h"

#include <QVector>
#include <QtAlgorithms>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/component/component_error.h"
#include "simfile/file_types.h"
#include "simfile/string_pool.h"
#include "simfile/ts_file_item.h"

namespace quillset {
namespace {

namespace pc = platform::component;

constexpr qint64 kMaxPosition = 32767;
constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kTab = QLatin1Char('\t');
constexpr QChar kCR = QLatin1Char('\r');
constexpr QChar kLF = QLatin1Char('\n');
constexpr QChar kOpen = QLatin1Char('(');
constexpr QChar kClose = QLatin1Char(')');
// Consumed text is dropped from the buffer's front once this much has gathered.
constexpr qsizetype kCompactAt = 1 << 16;

// Only blanks count: other white space is text.
QStringView trimBlanks(QStringView s)
{
    const QChar* b = s.begin();
    const QChar* e = s.end();
    while (b < e && *b == kBlank)
        ++b;
    while (e > b && e[-1] == kBlank)
        --e;
    return QStringView(b, e);
}

QStringView trimTrailingBlanks(QStringView s)
{
    const QChar* e = s.end();
    while (e > s.begin() && e[-1] == kBlank)
        --e;
    return QStringView(s.begin(), e);
}

// Plain loops: the texts searched here are a few letters long.
qsizetype lastIndexOf(QStringView s, QChar c)
{
    for (qsizetype i = s.size(); i-- > 0;)
        if (s[i] == c)
            return i;
    return -1;
}

qsizetype countOf(QStringView s, QChar c)
{
    qsizetype n = 0;
    for (QChar x : s)
        n += x == c;
    return n;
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

// The position of the first `c` in text[from, size), or size.
qsizetype find(const char16_t* text, qsizetype from, qsizetype size, char16_t c)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (i < size && text[i] != c)
        ++i;
    return i;
}

// The position of the first CR or LF in text[from, size), or size. Lines are short but the whole
// file passes through here, eight letters at a time where the processor allows.
qsizetype lineEnd(const char16_t* text, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (i < size && text[i] != u'\r' && text[i] != u'\n')
        ++i;
    return i;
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
    // ReadUntil of a one-letter token, the parser's own searches.
    QStringView ReadUntil(QChar token, bool* found = nullptr);
    bool SkipPast(const QString& token, bool ignoreCase);
    void ParseItem(TSFileItem* item);
    TSFileItem* newItem(const QString& name, pc::ObjectRef& holder);
    // The item's parameters become the words of a run: split at every single blank.
    void setWords(TSFileItem& item, QStringView run);

    const QString& text_;
    const ReadOptions& options_;
    qsizetype next_ = 0; // start of the next line in text_
    // The read buffer is `frontBlanks_` blanks followed by buffer_ from head_ on. The blanks are
    // what is left of the " ) " that ParseItem gives back for each child (below); they count in the
    // positions of tokens but are never part of a name or a word.
    QString buffer_;
    qsizetype head_ = 0;
    qsizetype frontBlanks_ = 0;
    qint64 progress_ = 0, step_ = 0, threshold_ = 0;
    StringPool strings_;
    QVector<TSFileItem*> open_; // ParseItem's items whose ")" is still to come
};

void ItemReader::ReadNextLine()
{
    if (AtEndOfFile())
        return;
    const char16_t* src = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype size = text_.size();
    const qsizetype end = lineEnd(src, next_, size);
    const qsizetype length = end - next_;
    if (head_ > kCompactAt && head_ * 2 > buffer_.size()) {
        buffer_.remove(0, head_);
        head_ = 0;
    }
    const qsizetype appendAt = buffer_.size();
    buffer_.resize(appendAt + length);
    char16_t* dst = reinterpret_cast<char16_t*>(buffer_.data()) + appendAt;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = src[next_ + i];
        dst[i] = c == u'\t' ? u' ' : c;
    }
    next_ = end + 1;
    if (end < size && src[end] == u'\r' && next_ < size && src[next_] == u'\n')
        ++next_;

    progress_ += 2 * qint64(length) + 2;
    if (progress_ > threshold_) {
        threshold_ += step_;
        if (options_.progress && options_.fileLength > 0)
            options_.progress(qint32(roundedQuotient(progress_ * 100, options_.fileLength)));
    }
}

QStringView ItemReader::ReadUntil(QChar token, bool* found)
{
    qsizetype from = head_;
    for (;;) {
        const QChar* b = buffer_.constData();
        const qsizetype size = buffer_.size();
        const qsizetype p = find(reinterpret_cast<const char16_t*>(b), from, size, token.unicode());
        if (p < size) {
            if (frontBlanks_ + p - head_ + 1 > kMaxPosition)
                pc::raise(pc::kErrOverflow);
            const QStringView before(b + head_, p - head_);
            head_ = p + 1;
            frontBlanks_ = 0;
            if (found)
                *found = true;
            return before;
        }
        if (AtEndOfFile()) {
            const QStringView rest(b + head_, size - head_);
            head_ = size;
            frontBlanks_ = 0;
            if (found)
                *found = false;
            return rest;
        }
        // Only the new line can hold the token now. Reading it may drop consumed text from the
        // buffer's front, so the search goes on from the same distance past the front.
        const qsizetype searched = size - head_;
        ReadNextLine();
        from = head_ + searched;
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
            if (frontBlanks_ + p - head_ + 1 > kMaxPosition)
                pc::raise(pc::kErrOverflow);
            const QStringView before = QStringView(buffer_).mid(head_, p - head_);
            head_ = p + key.size();
            frontBlanks_ = 0;
            if (found)
                *found = true;
            return before;
        }
        if (AtEndOfFile()) {
            const QStringView rest = QStringView(buffer_).mid(head_);
            head_ = buffer_.size();
            frontBlanks_ = 0;
            if (found)
                *found = false;
            return rest;
        }
        // Only text that a new line completes can hold the first occurrence now. Reading the line
        // may drop consumed text from the buffer's front, so the search goes on from the same
        // distance past the front.
        const qsizetype searched = qMax<qsizetype>(0, buffer_.size() - key.size() + 1 - head_);
        ReadNextLine();
        from = head_ + searched;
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

TSFileItem* ItemReader::newItem(const QString& name, pc::ObjectRef& holder)
{
    auto* item = new TSFileItem(options_.module);
    holder = pc::ObjectRef(item);
    item->Name(name);
    return item;
}

void ItemReader::setWords(TSFileItem& item, QStringView run)
{
    const QStringView text = trimBlanks(run);
    const qsizetype count = countOf(text, kBlank) + 1;
    if (count > kMaxPosition)
        pc::raise(pc::kErrOverflow);
    item.setParameterRun(text.toString(), qint16(count));
}

// Reads the body of an item up to and including its closing ")". A child's body is read before its
// parent goes on; the open items are kept on a stack rather than in nested calls, so deep nesting
// in a file cannot exhaust the call stack.
//
// Text S read up to a ")" that holds a "(" starts a child: the text after the "(" is given back to
// the buffer followed by " ) ", since the ")" belongs to the child or one of its descendants. S
// holds no other ")", so the child's next read returns exactly that text and a blank, and leaves
// one blank in front of the buffer. Neither blank can change a name or a word, so the given-back
// text is read in place and only the blank left in front is counted.
void ItemReader::ParseItem(TSFileItem* item)
{
    open_.clear();
    open_.append(item);
    QStringView givenBack;
    bool haveGivenBack = false;
    while (!open_.isEmpty()) {
        TSFileItem* p = open_.last();
        const QStringView s = haveGivenBack ? givenBack : ReadUntil(kClose);
        haveGivenBack = false;
        if (trimBlanks(s).isEmpty()) {
            open_.removeLast();
            continue;
        }
        const qsizetype a = find(s.utf16(), 0, s.size(), kOpen.unicode());
        if (a == s.size()) {
            // Free text ends the item.
            setWords(*p, s);
            open_.removeLast();
            continue;
        }
        const QStringView head = trimTrailingBlanks(s.first(a));
        const qsizetype c = lastIndexOf(head, kBlank) + 1; // 1-based, 0 for none
        if (c > 0) {
            const QStringView run = trimBlanks(head.first(c - 1));
            if (!run.isEmpty())
                setWords(*p, run);
        }
        // The buffer holds no tabs: they became blanks as their lines were read.
        pc::ObjectRef holder;
        TSFileItem* child = newItem(strings_.get(trimBlanks(head.sliced(c))), holder);
        p->appendChild(std::move(holder));
        open_.append(child);
        givenBack = s.sliced(a + 1);
        haveGivenBack = true;
        ++frontBlanks_;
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
        pc::ObjectRef holder;
        newItem(trimBlanks(QStringView(s).left(g)).toString(), holder)->NumParameters(0);
        items.Add(std::move(holder));
        name = trimBlanks(QStringView(s).mid(g)).toString();
    } else if (first == QLatin1String(kReferenceElement)) {
        name = trimBlanks(afterLastUnderscore(ReadUntil(kOpen, &found))).toString();
    } else {
        SkipPast(first, true);
        ReadUntil(kOpen, &found);
        name = first;
    }
    while (found) {
        pc::ObjectRef holder;
        TSFileItem* item = newItem(name, holder);
        items.Add(std::move(holder));
        ParseItem(item);
        name = strings_.get(trimBlanks(ReadUntil(kOpen, &found)));
    }
}

} // namespace

void readTSText(const QString& text, const ReadOptions& options, Collection& items)
{
    ItemReader(text, options).run(items);
}

} // namespace quillset
