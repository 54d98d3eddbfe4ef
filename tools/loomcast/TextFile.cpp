#include "TextFile.h"

#include "Depfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loomcast {

namespace {

// The file is read in slices of this many bytes, each one read call and then decoded as one
// piece, as QTextStream does. A multi-byte sequence cut by a slice boundary is carried over by
// the decoder's state. Only the first slice is looked at for a byte-order mark.
constexpr qsizetype kSliceBytes = 16384;
// Slices decoded before the decoded text is searched for lines.
constexpr int kSlicesPerBlock = 4;
// A line at least this long, longer than a block decodes to, is handed on in the storage it
// was decoded in rather than copied.
constexpr qsizetype kLongLine = 2 * kSlicesPerBlock * kSliceBytes;

// The decoded text not yet handed on as lines: the start of an unfinished line, then the text
// of the latest block. It grows only as far as the longest line needs, and a line that long
// leaves with the storage it grew in.
class TextBuffer {
public:
    char16_t* begin() { return data_ + start_; }
    char16_t* end() { return data_ + end_; }
    qsizetype size() const { return end_ - start_; }
    bool atFront() const { return start_ == 0; }

    // Drops the first `count` characters.
    void consume(qsizetype count) { start_ += count; }

    void setEnd(char16_t* end) { end_ = end - data_; }

    // Moves what is left to the front and makes room for `count` more characters at end().
    void reserveTail(qsizetype count) {
        if (start_ > 0) {
            std::memmove(data_, data_ + start_, sizeof(char16_t) * size_t(end_ - start_));
            end_ -= start_;
            start_ = 0;
        }
        if (storage_.size() - end_ < count) {
            // Growing reallocates in place where it can, without a copy of the text.
            storage_.resize(std::max(end_ + count, 2 * storage_.size()));
            data_ = reinterpret_cast<char16_t*>(storage_.data());
        }
    }

    // The first `size` characters, which start at the front, as a string that takes the storage
    // along instead of a copy; what follows them from `size + skip` on stays, in new storage.
    QString takeFront(qsizetype size, qsizetype skip) {
        const qsizetype restFrom = size + skip;
        QString rest(reinterpret_cast<const QChar*>(data_ + restFrom), end_ - restFrom);
        QString taken = std::move(storage_);
        taken.truncate(size);
        storage_ = std::move(rest);
        data_ = reinterpret_cast<char16_t*>(storage_.data());
        start_ = 0;
        end_ = storage_.size();
        return taken;
    }

private:
    QString storage_; // all of it is room; [start_, end_) holds the text
    char16_t* data_ = nullptr;
    qsizetype start_ = 0;
    qsizetype end_ = 0;
};

// The first `c` in [from, to), or `to`. Lines are short, and this inline search costs less
// on them than a call into the library.
inline char16_t* findChar(char16_t* from, char16_t* to, char16_t c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; to - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
        if (hits != 0)
            return from + (__builtin_ctz(unsigned(hits)) >> 1);
    }
#endif
    for (; from < to; ++from) {
        if (*from == c)
            return from;
    }
    return to;
}

// The first line feed or carriage return in [from, to), or `to`.
inline char16_t* findLineFeedOrCarriageReturn(char16_t* from, char16_t* to) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    for (; to - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int hits = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(units, lineFeed), _mm_cmpeq_epi16(units, carriageReturn)));
        if (hits != 0)
            return from + (__builtin_ctz(unsigned(hits)) >> 1);
    }
#endif
    for (; from < to; ++from) {
        if (*from == u'\n' || *from == u'\r')
            return from;
    }
    return to;
}

// Removes every carriage return from [from, to); returns the new end.
char16_t* dropCarriageReturns(char16_t* from, char16_t* to) {
    char16_t* out = findChar(from, to, u'\r');
    if (out == to)
        return to;
    for (const char16_t* in = out + 1; in < to; ++in) {
        if (*in != u'\r')
            *out++ = *in;
    }
    return out;
}

// A regular file opened for reading with as few system calls as the job allows: open, one
// status query, the reads, close. Opening never waits (a FIFO would wait for a writer), and
// anything but a regular file counts as not opened.
class RegularFile {
public:
    explicit RegularFile(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        if (name.contains('\0'))
            return;
        do {
            fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        } while (fd_ < 0 && errno == EINTR);
        struct stat status;
        if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)))
            close();
        else if (fd_ >= 0)
            size_ = status.st_size;
    }
    ~RegularFile() { close(); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Fills `buffer` as far as the file goes; 0 at the end, -1 on a read error. A read that
    // stops short exactly at the size the file had when it was opened is taken as the end
    // without asking again; a file that grew, or one whose size the system does not know
    // (procfs reports 0), is read until a read returns nothing.
    qint64 read(char* buffer, qint64 capacity) {
        qint64 got = 0;
        while (got < capacity && !atEnd_) {
            const ssize_t n = ::read(fd_, buffer + got, size_t(capacity - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return got > 0 ? got : -1;
            got += n;
            offset_ += n;
            atEnd_ = n == 0 || (got < capacity && offset_ == size_);
        }
        return got;
    }

private:
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    qint64 size_ = 0;
    qint64 offset_ = 0;
    bool atEnd_ = false;
};

// True when `text` holds no surrogate code unit, which makes it valid UTF-16 by itself.
bool holdsNoSurrogate(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
#if defined(__SSE2__)
    if (end - p >= 8) {
        const __m128i mask = _mm_set1_epi16(short(0xF800));
        const __m128i surrogate = _mm_set1_epi16(short(0xD800));
        auto holdsOne = [&](const char16_t* at) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, mask), surrogate)) != 0;
        };
        for (; end - p > 8; p += 8) {
            if (holdsOne(p))
                return false;
        }
        return !holdsOne(end - 8); // overlaps units already seen
    }
#endif
    for (; p < end; ++p) {
        if ((*p & 0xF800) == 0xD800)
            return false;
    }
    return true;
}

} // namespace

// Reads the bytes the way QFile in text mode with QTextStream reads them, only faster:
// - a missing file and anything but a regular file (a directory, a socket) read as no lines;
// - the first slice decides the encoding: a UTF-8, UTF-16 or UTF-32 byte-order mark selects
//   that encoding (FF FE 00 00 is UTF-32LE) and the decoder drops it; without one it is UTF-8;
// - each slice goes through one stateful decoder, so sequences cut by a slice boundary decode
//   whole; invalid input becomes U+FFFD, and an incomplete sequence left at the end is dropped;
// - every carriage return is removed from the decoded text, not only one before a line feed;
// - the text is cut at each line feed; a final line feed adds no empty line.
// The text of one line is copied into `line`, whose buffer is reused while the visitor keeps
// no copy of it; a line far shorter than the buffer gets a buffer of its own size instead. A
// very long line is not copied at all.
void forEachTextLine(const QString& path, const std::function<bool(QString& line)>& visit) {
    recordInput(path);
    // Only a regular file is read: a FIFO would wait for a writer that never comes, and a
    // device may never end.
    RegularFile file(path);
    if (!file.isOpen())
        return;
    QStringDecoder decoder(QStringConverter::Utf8);
    bool firstSlice = true;
    const std::unique_ptr<char[]> slice(new char[kSliceBytes]);
    TextBuffer text;
    QString line;

    // Hands on the first `size` characters of the text and drops `skip` more, the line feed.
    auto handOn = [&](qsizetype size, qsizetype skip) {
        if (size >= kLongLine && text.atFront()) {
            QString longLine = text.takeFront(size, skip);
            return visit(longLine);
        }
        const bool reusable = line.isDetached() && line.capacity() <= 2 * size + 256;
        if (reusable) {
            line.resize(size);
            std::memcpy(static_cast<void*>(line.data()), text.begin(),
                        sizeof(char16_t) * size_t(size));
        } else {
            line = QString(reinterpret_cast<const QChar*>(text.begin()), size);
        }
        text.consume(size + skip);
        return visit(line);
    };

    bool atEnd = false;
    while (!atEnd) {
        // Decode one block of slices behind the unfinished line. The room is what the UTF-8
        // decoder asks for, the most of the encodings a mark can select.
        text.reserveTail(kSlicesPerBlock * decoder.requiredSpace(kSliceBytes));
        char16_t* const blockStart = text.end();
        char16_t* out = blockStart;
        for (int i = 0; i < kSlicesPerBlock; ++i) {
            const qint64 got = file.read(slice.get(), kSliceBytes);
            if (got <= 0) {
                atEnd = true;
                break;
            }
            const QByteArrayView bytes(slice.get(), got);
            if (firstSlice) {
                firstSlice = false;
                if (const auto encoding = QStringConverter::encodingForData(bytes))
                    decoder = QStringDecoder(*encoding);
            }
            out = reinterpret_cast<char16_t*>(
                decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes));
            // A slice is read until it is full or the file ends, so a short one is the last.
            if (got < kSliceBytes) {
                atEnd = true;
                break;
            }
        }
        text.setEnd(out);

        // Hand on every line the block completes; the unfinished one waits for more. The first
        // carriage return found removes all of them from the rest of the block.
        for (char16_t* from = blockStart;;) {
            char16_t* const found = findLineFeedOrCarriageReturn(from, text.end());
            if (found == text.end())
                break;
            if (*found == u'\r') {
                text.setEnd(dropCarriageReturns(found, text.end()));
                from = found;
                continue;
            }
            if (!handOn(found - text.begin(), 1))
                return;
            from = text.begin();
        }
    }
    if (text.size() > 0)
        handOn(text.size(), 0);
}

QString withUnpairedSurrogatesReplaced(QStringView text) {
    QString repaired = text.toString();
    char16_t* const units = reinterpret_cast<char16_t*>(repaired.data());
    const qsizetype size = repaired.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            ++i;
        else if (QChar::isSurrogate(units[i]))
            units[i] = QChar::ReplacementCharacter;
    }
    return repaired;
}

MatchSubject::MatchSubject(QStringView line) : view_(line) {
    if (!holdsNoSurrogate(line)) {
        repaired_ = withUnpairedSurrogatesReplaced(line);
        view_ = repaired_;
    }
}

QRegularExpressionMatch MatchSubject::match(const QRegularExpression& pattern,
                                            qsizetype from) const {
    return pattern.match(view_, from, QRegularExpression::NormalMatch,
                         QRegularExpression::DontCheckSubjectStringMatchOption);
}

bool pathExists(const QString& path) {
    recordInput(path);
    return QFileInfo::exists(path);
}

} // namespace loomcast
