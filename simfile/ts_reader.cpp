#include "simfile/ts_reader.h"

#include <QVector>
#include <QtAlgorithms>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/component/component_error.h"
#include "platform/component/server_module.h"
#include "simfile/file_types.h"
#include "simfile/string_pool.h"
#include "simfile/ts_file_item.h"

namespace quillset {
namespace {

namespace pc = platform::component;

constexpr qint64 kMaxPosition = 32767;
constexpr char16_t kBlank = u' ';
constexpr char16_t kTab = u'\t';
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
constexpr char16_t kOpen = u'(';
constexpr char16_t kClose = u')';

// The reader sees the file as its lines joined without separators, with tabs as blanks. It scans
// the text in place, so the stretches it hands around still hold line breaks (which count as
// nothing) and tabs (which count as blanks).
Q_ALWAYS_INLINE bool isBreak(char16_t c)
{
    return c == kCR || c == kLF;
}

// A letter that is a blank in the joined lines, or no letter at all. One comparison for the
// letters of names and values, which are all above the blank.
Q_ALWAYS_INLINE bool isSpace(char16_t c)
{
    return c <= kBlank && ((1ull << kBlank | 1ull << kTab | 1ull << kCR | 1ull << kLF) >> c & 1);
}

Q_ALWAYS_INLINE bool isBlankOrTab(char16_t c)
{
    return c <= kBlank && ((1ull << kBlank | 1ull << kTab) >> c & 1);
}

// A tab or a line break: a letter that the joined lines read differently.
Q_ALWAYS_INLINE bool isTabOrBreak(char16_t c)
{
    return c <= kCR && ((1u << kTab | 1u << kCR | 1u << kLF) >> c & 1);
}

Q_ALWAYS_INLINE QStringView trimSpace(QStringView s)
{
    const char16_t* b = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* e = b + s.size();
    while (b < e && isSpace(*b))
        ++b;
    while (e > b && isSpace(e[-1]))
        --e;
    return QStringView(b, e);
}

Q_ALWAYS_INLINE QStringView trimTrailingSpace(QStringView s)
{
    const char16_t* b = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* e = b + s.size();
    while (e > b && isSpace(e[-1]))
        --e;
    return QStringView(b, e);
}

// The position of the last blank (or tab), or -1; `plain` tells whether the letters after it hold
// no line break (nor other control letter). The texts searched here are a few letters long.
Q_ALWAYS_INLINE qsizetype lastBlank(QStringView s, bool& plain)
{
    const char16_t* p = s.utf16();
    plain = true;
    for (qsizetype i = s.size(); i-- > 0;) {
        if (p[i] <= kBlank) {
            if (isBlankOrTab(p[i]))
                return i;
            plain = false;
        }
    }
    return -1;
}

// The set bits of a 16-bit mask, without a library call where the processor lacks the instruction.
Q_ALWAYS_INLINE int countBits(quint32 x)
{
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return int((x + (x >> 8)) & 0x1F);
}

// Whether `s` reads the same in the joined lines, that is holds no tab and no line break.
bool isJoined(QStringView s)
{
    for (const QChar ch : s)
        if (isTabOrBreak(ch.unicode()))
            return false;
    return true;
}

// `s` as the joined lines read it.
QString joined(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (const QChar ch : s)
        if (!isBreak(ch.unicode()))
            d[n++] = ch == kTab ? kBlank : ch.unicode();
    out.truncate(n);
    return out;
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
    const __m128i cr = _mm_set1_epi16(kCR);
    const __m128i lf = _mm_set1_epi16(kLF);
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        if (mask != 0)
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    while (i < size && !isBreak(text[i]))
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

// Counts new items in their module a few hundred at a time: one locked addition per batch instead
// of one per item. What is not used is given back before anyone can look (a progress report, the
// end of reading, an error).
class ModuleCounts {
public:
    explicit ModuleCounts(pc::ServerModule* module) : module_(module) {}
    ~ModuleCounts() { settle(); }
    ModuleCounts(const ModuleCounts&) = delete;
    ModuleCounts& operator=(const ModuleCounts&) = delete;

    // Counts one object that was made with kAlreadyCounted.
    void take()
    {
        if (!module_)
            return;
        if (left_ == 0) {
            module_->objectsCreated(kBatch);
            left_ = kBatch;
        }
        --left_;
    }
    void settle()
    {
        if (module_ && left_ > 0)
            module_->objectsDestroyed(left_);
        left_ = 0;
    }

private:
    static constexpr long kBatch = 512;
    pc::ServerModule* module_;
    long left_ = 0;
};

// Reads the text as a buffer that takes in one line at a time, only when a search needs more: the
// progress is reported as lines come in. The buffer is never built: its front is a place in the
// text, and its end the end of the last line read.
class ItemReader {
public:
    ItemReader(const QString& text, const ReadOptions& options)
        : text_(text), src_(reinterpret_cast<const char16_t*>(text_.utf16())), size_(text_.size()), options_(options)
    {
        step_ = threshold_ = roundedQuotient(options.fileLength, 10);
    }

    void run(Collection& items);

private:
    bool AtEndOfFile() const { return next_ >= size_; }
    void ReadNextLine();
    // The text up to the first `token` (or to the end, `found` false) and skips the token. The text
    // returned is a stretch of the file, with its line breaks and tabs.
    QStringView ReadUntil(char16_t token, bool* found = nullptr);
    // Skips past the first `token` (lower case) in the joined lines, compared without regard to case.
    bool SkipPastNoCase(const QString& token);
    void ParseItem(TSFileItem* item);
    Ref<TSFileItem> newItem(const QString& name)
    {
        Ref<TSFileItem> item = make<TSFileItem>(options_.module, name, pc::kAlreadyCounted);
        counts_.take();
        return item;
    }
    // The item's parameters become the words of a run: split at every single blank.
    void setWords(TSFileItem& item, QStringView run);
    // A name in the joined lines, shared with its earlier occurrences; valid until the next one.
    const QString& nameOf(QStringView s);

    const QString text_; // shared with the items, whose parameters are stretches of it
    const char16_t* src_;
    qsizetype size_;
    const ReadOptions& options_;
    qsizetype next_ = 0;     // start of the next line to read
    qsizetype lineStart_ = 0; // the last line read is text_[lineStart_, lineEnd_)
    qsizetype lineEnd_ = 0;
    // The read buffer is `frontBlanks_` blanks followed by the joined lines from pos_ on. The
    // blanks are what is left of the " ) " that ParseItem gives back for each child (below); they
    // count in the positions of tokens but are never part of a name or a word.
    qsizetype pos_ = 0;
    qsizetype frontBlanks_ = 0;
    qint64 progress_ = 0, step_ = 0, threshold_ = 0;
    StringPool strings_;
    ModuleCounts counts_{options_.module};
    std::vector<TSFileItem*> open_; // ParseItem's items whose ")" is still to come
};

void ItemReader::ReadNextLine()
{
    if (AtEndOfFile())
        return;
    const qsizetype end = lineEnd(src_, next_, size_);
    const qsizetype length = end - next_;
    lineStart_ = next_;
    lineEnd_ = end;
    next_ = end + 1;
    if (end < size_ && src_[end] == kCR && next_ < size_ && src_[next_] == kLF)
        ++next_;

    progress_ += 2 * qint64(length) + 2;
    if (progress_ > threshold_) {
        threshold_ += step_;
        counts_.settle();
        if (options_.progress && options_.fileLength > 0)
            options_.progress(qint32(roundedQuotient(progress_ * 100, options_.fileLength)));
    }
}

QStringView ItemReader::ReadUntil(char16_t token, bool* found)
{
    const qsizetype q = find(src_, pos_, size_, token);
    // The lines up to the token's come into the buffer; all of them when there is none. A token is
    // never at the end of a line read, which is a line break or the end of the text.
    while (q >= lineEnd_ && !AtEndOfFile())
        ReadNextLine();
    const QStringView before(src_ + pos_, q - pos_);
    if (found)
        *found = q < size_;
    if (q < size_) {
        // Line breaks take no place in the buffer: they need counting only for a long stretch.
        if (frontBlanks_ + before.size() + 1 > kMaxPosition) {
            qsizetype breaks = 0;
            for (const QChar ch : before)
                breaks += isBreak(ch.unicode());
            if (frontBlanks_ + before.size() - breaks + 1 > kMaxPosition)
                pc::raise(pc::kErrOverflow);
        }
        pos_ = q + 1;
    } else {
        pos_ = size_;
    }
    frontBlanks_ = 0;
    return before;
}

bool ItemReader::SkipPastNoCase(const QString& token)
{
    const QString key = lowerCopy(token);
    // Rare (once per file at most): the joined lines are built for real here, with the place in the
    // text where each line's part starts, to find the text position after the token.
    struct Part {
        qsizetype at;   // in `buffer`
        qsizetype from; // in the text
    };
    Q_ASSERT(pos_ >= lineStart_ || lineEnd_ == 0);
    QString buffer;
    QVector<Part> parts;
    const auto take = [&](qsizetype from, qsizetype to) {
        parts.append({buffer.size(), from});
        buffer += joined(QStringView(src_ + from, qMax<qsizetype>(0, to - from)));
    };
    take(pos_, lineEnd_);
    qsizetype from = 0;
    for (;;) {
        qsizetype p = -1;
        if (key.isEmpty()) {
            p = buffer.isEmpty() ? -1 : 0;
        } else {
            for (qsizetype i = from; i + key.size() <= buffer.size() && p < 0; ++i) {
                qsizetype j = 0;
                while (j < key.size() && buffer.at(i + j).toLower() == key.at(j))
                    ++j;
                if (j == key.size())
                    p = i;
            }
        }
        if (p >= 0) {
            if (frontBlanks_ + p + 1 > kMaxPosition)
                pc::raise(pc::kErrOverflow);
            // The last part that starts at or before the place: the buffer's front stays in the last
            // line read.
            const qsizetype at = p + key.size();
            qsizetype k = parts.size() - 1;
            while (parts[k].at > at)
                --k;
            pos_ = parts[k].from + (at - parts[k].at);
            frontBlanks_ = 0;
            return true;
        }
        if (AtEndOfFile()) {
            pos_ = size_;
            frontBlanks_ = 0;
            return false;
        }
        // Only text that a new line completes can hold the first occurrence now.
        from = qMax<qsizetype>(0, buffer.size() - key.size() + 1);
        ReadNextLine();
        take(lineStart_, lineEnd_);
    }
}

void ItemReader::setWords(TSFileItem& item, QStringView run)
{
    const QStringView text = trimSpace(run);
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    Q_ASSERT(p >= src_ && p + n <= src_ + size_); // a stretch of the text: it may read on past the run
    // Every run passes through here: eight letters at a time where the processor allows.
    qsizetype count = 1;
    bool plain = true;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi16(kBlank);
    const __m128i tab = _mm_set1_epi16(kTab);
    const __m128i cr = _mm_set1_epi16(kCR);
    const __m128i lf = _mm_set1_epi16(kLF);
    int other = 0;
    const auto scan = [&](__m128i chunk, int lanes) {
        const __m128i tabs = _mm_cmpeq_epi16(chunk, tab);
        const int blanks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, blank), tabs));
        count += countBits(quint32(blanks & lanes)) / 2;
        other |= lanes & _mm_movemask_epi8(_mm_or_si128(tabs, _mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf))));
    };
    for (; i + 8 <= n; i += 8)
        scan(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), 0xFFFF);
    // The last few letters too, when the text goes on far enough to read eight.
    if (i < n && p + i + 8 <= src_ + size_) {
        scan(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), (1 << (2 * (n - i))) - 1);
        i = n;
    }
    plain = other == 0;
#endif
    for (; i < n; ++i) {
        const char16_t c = p[i];
        count += isBlankOrTab(c);
        plain = plain && !isTabOrBreak(c);
    }
    if (count > kMaxPosition)
        pc::raise(pc::kErrOverflow);
    if (plain) {
        item.setParameterRun(text_, p - src_, n, qint16(count));
    } else {
        const QString words = joined(text);
        item.setParameterRun(words, 0, words.size(), qint16(count));
    }
}

const QString& ItemReader::nameOf(QStringView s)
{
    const QStringView text = trimSpace(s);
    if (isJoined(text))
        return strings_.get(text);
    return strings_.get(joined(text));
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
    open_.push_back(item);
    QStringView givenBack;
    bool haveGivenBack = false;
    while (!open_.empty()) {
        TSFileItem* p = open_.back();
        // Blanks around the text change no name and no word.
        const QStringView s = trimSpace(haveGivenBack ? givenBack : ReadUntil(kClose));
        haveGivenBack = false;
        if (s.isEmpty()) {
            open_.pop_back();
            continue;
        }
        const qsizetype a = find(reinterpret_cast<const char16_t*>(s.utf16()), 0, s.size(), kOpen);
        if (a == s.size()) {
            // Free text ends the item.
            setWords(*p, s);
            open_.pop_back();
            continue;
        }
        const QStringView head = trimTrailingSpace(s.first(a));
        bool plainName = true;
        const qsizetype c = lastBlank(head, plainName) + 1; // 1-based, 0 for none
        if (c > 0) {
            const QStringView run = trimSpace(head.first(c - 1));
            if (!run.isEmpty())
                setWords(*p, run);
        }
        // A name without control letters needs no trimming and reads the same in the joined lines.
        Ref<TSFileItem> child = newItem(plainName ? strings_.get(head.sliced(c)) : nameOf(head.sliced(c)));
        open_.push_back(child.get());
        p->appendChild(std::move(child));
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
        const QString s = afterLastUnderscore(joined(ReadUntil(kOpen, &found))).toString();
        const qsizetype g = lowerCopy(s).indexOf(element);
        if (g < 0)
            pc::raise(pc::kErrInvalidCall);
        Ref<TSFileItem> counter = newItem(trimSpace(QStringView(s).left(g)).toString());
        counter->NumParameters(0);
        items.Add(std::move(counter));
        name = trimSpace(QStringView(s).mid(g)).toString();
    } else if (first == QLatin1String(kReferenceElement)) {
        name = trimSpace(afterLastUnderscore(joined(ReadUntil(kOpen, &found)))).toString();
    } else {
        SkipPastNoCase(first);
        ReadUntil(kOpen, &found);
        name = first;
    }
    while (found) {
        Ref<TSFileItem> item = newItem(name);
        TSFileItem* top = item.get();
        items.Add(std::move(item));
        ParseItem(top);
        name = nameOf(ReadUntil(kOpen, &found));
    }
}

} // namespace

void readTSText(const QString& text, const ReadOptions& options, Collection& items)
{
    ItemReader(text, options).run(items);
}

} // namespace quillset
