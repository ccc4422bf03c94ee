#include "simfile/ts_reader.h"

#include <QVector>
#include <vector>

#include "platform/component/component_error.h"
#include "platform/component/server_module.h"
#include "simfile/file_types.h"
#include "simfile/string_pool.h"
#include "simfile/text_scan.h"
#include "simfile/ts_file_item.h"

namespace quillset {
namespace {

namespace pc = platform::component;
using namespace scan;

constexpr qint64 kMaxPosition = 32767;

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
    void ReadNextLine()
    {
        if (!AtEndOfFile())
            readLineEndingAt(lineEnd(src_, next_, size_));
    }
    // Takes in the line from next_ to `end` (its line break, or the end of the text).
    void readLineEndingAt(qsizetype end);
    // The text up to the first `token` (or to the end, `found` false) and skips the token. The text
    // returned is a stretch of the file, with its line breaks and tabs.
    QStringView ReadUntil(char16_t token, bool* found = nullptr);
    // Error 6 when a token at `q` stands beyond the buffer's 16-bit positions.
    void checkPosition(qsizetype q) const;
    // Takes in the lines through the next ")", all of them when there is none, and notes the "("
    // before it in opens_. The position of the ")", or the end of the text.
    qsizetype scanToClose();
    // Skips past the first `token` (lower case) in the joined lines, compared without regard to case.
    bool SkipPastNoCase(const QString& token);
    void ParseItem(TSFileItem* item);
    Ref<TSFileItem> newItem(const QString& name)
    {
        Ref<TSFileItem> item = make<TSFileItem>(options_.module, name, pc::kAlreadyCounted);
        counts_.take();
        return item;
    }
    // Starts the child of the innermost open item named by the text from `start` to the "(" at `open`.
    void openChild(qsizetype start, qsizetype open);
    // The item's parameters become the words of a run (blank-trimmed, a stretch of the text).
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
    std::vector<qsizetype> opens_; // the "(" in the text up to the next ")"
};

void ItemReader::readLineEndingAt(qsizetype end)
{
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

void ItemReader::checkPosition(qsizetype q) const
{
    // Line breaks take no place in the buffer: they need counting only for a long stretch.
    if (frontBlanks_ + (q - pos_) + 1 <= kMaxPosition)
        return;
    qsizetype breaks = 0;
    for (qsizetype i = pos_; i < q; ++i)
        breaks += isBreak(src_[i]);
    if (frontBlanks_ + (q - pos_) - breaks + 1 > kMaxPosition)
        pc::raise(pc::kErrOverflow);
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
        checkPosition(q);
        pos_ = q + 1;
    } else {
        pos_ = size_;
    }
    frontBlanks_ = 0;
    return before;
}

// One pass over the text for the ")", the "(" before it and the line breaks: lines are taken in
// as their breaks come, and the line holding the ")" after it, as ReadUntil would take them.
qsizetype ItemReader::scanToClose()
{
    opens_.clear();
    const auto lineBreakAt = [this](qsizetype b) {
        // A break before next_ ends a line already taken in (or is the LF of its CR LF).
        if (b >= next_)
            readLineEndingAt(b);
    };
    const auto closeAt = [this](qsizetype q) {
        if (q >= next_)
            readLineEndingAt(lineEnd(src_, q + 1, size_));
        return q;
    };
    qsizetype i = pos_;
#ifdef __SSE2__
    for (; i + 16 <= size_; i += 16) {
        const Marks m = marksOf16(src_ + i);
        if ((m.open | m.close | m.breaks) == 0)
            continue;
        const quint32 before = m.close ? (m.close & (0u - m.close)) - 1 : 0xFFFFu;
        for (quint32 b = m.breaks & before; b != 0; b &= b - 1)
            lineBreakAt(i + qCountTrailingZeroBits(b));
        for (quint32 o = m.open & before; o != 0; o &= o - 1)
            opens_.push_back(i + qCountTrailingZeroBits(o));
        if (m.close)
            return closeAt(i + qCountTrailingZeroBits(m.close));
    }
#endif
    for (; i < size_; ++i) {
        const char16_t c = src_[i];
        if (c == kClose)
            return closeAt(i);
        if (c == kOpen)
            opens_.push_back(i);
        else if (isBreak(c))
            lineBreakAt(i);
    }
    while (!AtEndOfFile())
        ReadNextLine();
    return size_;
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

void ItemReader::setWords(TSFileItem& item, QStringView text)
{
    // The item counts the words when asked. Only a run longer than the buffer's positions can hold
    // more words than an item takes: that is an error of the read.
    if (text.size() > kMaxPosition) {
        qsizetype blanks = 0;
        for (const QChar c : text)
            blanks += isBlankOrTab(c.unicode());
        if (blanks + 1 > kMaxPosition)
            pc::raise(pc::kErrOverflow);
    }
    item.setParameterRun(text_, text.utf16() - src_, text.size());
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
// Each read S up to a ")" starts a child at every "(" it holds: the read gives the text after the
// "(" back to the buffer followed by " ) ", since the ")" belongs to the child or one of its
// descendants. S holds no other ")", so the child's next read returns exactly that text and a
// blank, and leaves one blank in front of the buffer. Neither blank can change a name or a word, so
// S is read in place from one "(" to the next, and only the blanks left in front are counted. The
// text after the last "(" ends the innermost open item, its parameters when it is not blank.
void ItemReader::ParseItem(TSFileItem* item)
{
    open_.clear();
    open_.push_back(item);
    while (!open_.empty()) {
        const qsizetype q = scanToClose();
        if (q < size_)
            checkPosition(q);
        qsizetype start = pos_;
        pos_ = q < size_ ? q + 1 : size_;
        frontBlanks_ = 0;
        for (const qsizetype open : opens_) {
            openChild(start, open);
            start = open + 1;
            ++frontBlanks_;
        }
        const QStringView rest = trimSpace(src_ + start, src_ + q);
        if (!rest.isEmpty())
            setWords(*open_.back(), rest);
        open_.pop_back();
    }
}

void ItemReader::openChild(qsizetype start, qsizetype open)
{
    TSFileItem* parent = open_.back();
    const char16_t* b = src_ + start;
    const char16_t* e = src_ + open;
    while (e > b && isSpace(e[-1]))
        --e;
    // The name is the last word before the "(": back to the last blank (or tab). A name without
    // line breaks needs no trimming and reads the same in the joined lines.
    const char16_t* n = e;
    bool plainName = true;
    for (; n > b; --n) {
        if (n[-1] <= kBlank) {
            if (isBlankOrTab(n[-1]))
                break;
            plainName = false;
        }
    }
    if (n > b) {
        // Words before the name are a run of the parent's.
        const QStringView run = trimSpace(b, n - 1);
        if (!run.isEmpty())
            setWords(*parent, run);
    }
    const QStringView name(n, e);
    Ref<TSFileItem> child = newItem(plainName ? strings_.get(name) : nameOf(name));
    open_.push_back(child.get());
    parent->appendChild(std::move(child));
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
